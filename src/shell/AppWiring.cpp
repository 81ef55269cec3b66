#include "shell/AppWiring.h"

#include "cardprint/FrmPrtSet.h"
#include "designer/DesignerLoads.h"
#include "designer/DesignerSeams.h"
#include "designer/DesignerTestPrint.h"
#include "designer/FrmCardEdit.h"
#include "designer/FrmFormSet.h"
#include "designer/PropertyDialogs.h"
#include "designer/frmCardDelete.h"
#include "desk/DeskPhotoSeams.h"
#include "desk/FrmInput.h"
#include "photo/CaptureModul.h"
#include "photo/PhotoRoads.h"
#include "platform/AppExit.h"
#include "platform/print/HeldPrintJobs.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/ConnectSteps.h"
#include "reports/FrmDBMaking.h"
#include "reports/MaintenanceSeams.h"
#include "reports/frmDataConv.h"
#include "reports/frmDateSel.h"
#include "reports/frmListSel.h"
#include "shell/DataDesignSteps.h"
#include "shell/DeskPhotoLink.h"
#include "shell/DlgPassChg.h"
#include "shell/FrmEnvirSet.h"
#include "shell/FrmInputDesign.h"
#include "shell/FrmUnivName.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "store/DatabaseCreation.h"
#include "store/DatabasePassword.h"

namespace {

// The start-up sequence shows a settings dialog centred on the screen.
template <typename Dialog>
std::optional<AppError> showCentred() {
    Dialog dialog;
    WindowPlacement::centreOnScreen(&dialog);
    dialog.exec();
    return std::nullopt;
}

template <typename Dialog>
MenuWindow modal() {
    return {MenuWindow::Kind::Modal, [](QWidget* parent) { return new Dialog(parent); }};
}

template <typename Window>
MenuWindow modeless(MenuWindow::Kind kind) {
    return {kind, [](QWidget* parent) { return new Window(parent); }};
}

// A child window at its own size, centred horizontally at its top.
template <typename Window>
MenuWindow fixedChild(int topTwips) {
    MenuWindow window = modeless<Window>(MenuWindow::Kind::Child);
    window.topTwips = topTwips;
    return window;
}

}  // namespace

void wireApplication() {
    // Each part of the program adds its start-up steps and menu windows here.
    StartupHooks& hooks = startupHooks();
    hooks.showDataDesignDialog = DataDesignSteps::showDataDesignDialog;
    hooks.loadDataDesign = DataDesignSteps::loadDataDesign;

    // Databases, data sources and the shared connections.
    hooks.databasePassword = [] { return DatabasePassword::read(); };
    hooks.createUserDb = [] { return DatabaseCreation::DBCreation(); };
    hooks.createIssueDb = [] { return DatabaseCreation::IssueDBCreation(); };
    hooks.dbConnect = [] {
        // A failed connection has shown its message and ended the program already.
        ConnectSteps::DBConnect();
        return std::optional<AppError>();
    };
    hooks.cancelLeftOverJobs = [] {
        HeldPrintJobs::cancelLeftOverAndTell();
        return std::optional<AppError>();
    };
    hooks.showUnivNameDialog = showCentred<FrmUnivName>;
    hooks.showEnvSettingsDialog = showCentred<FrmEnvirSet>;
    MenuCatalog::add(QStringLiteral("mnuPassChange"), modal<DlgPassChg>());
    MenuCatalog::add(QStringLiteral("mnuEnvSet"), modal<FrmEnvirSet>());
    MenuCatalog::add(QStringLiteral("mnuUnivSet"), modal<FrmUnivName>());
    MenuCatalog::add(QStringLiteral("mnuPset"), modal<FrmPrtSet>());
    MenuCatalog::add(QStringLiteral("mnuNewCard"), modal<FrmFormSet>());

    // The designer's double-click opens the property dialogs.
    PropertyDialogs::install();

    // The designer's loader for the side switch, its test print, and the layout dialogs.
    DesignerSeams& seams = designerSeams();
    seams.designLoad = DesignerLoads::Design_Load;
    seams.cardPrint = DesignerTestPrint::Card_Prt;
    MenuCatalog::add(QStringLiteral("mnuCardEdit"), modal<FrmCardEdit>());
    MenuCatalog::add(QStringLiteral("mnuCardFileDel"), modal<frmCardDelete>());

    // The desk's photo roads: the photo windows, which reach the desk through its link, and
    // the external capture program.
    DeskPhotoSeams& photoRoads = deskPhotoSeams();
    auto road = [](void (*open)(PhotoDesk&, const QString&)) {
        return [open](FrmInput& desk, const QString& photoPath) {
            open(DeskPhotoLink::of(desk), photoPath);
        };
    };
    photoRoads.videoCapture = road(PhotoRoads::videoCapture);
    photoRoads.captureDevice = road(PhotoRoads::captureDevice);
    photoRoads.scan = road(PhotoRoads::scanner);
    photoRoads.camera = road(PhotoRoads::scanner);
    photoRoads.cropFile = [](FrmInput& desk, const QString& file, const QString& photoPath) {
        return PhotoRoads::cropFile(DeskPhotoLink::of(desk), file, photoPath);
    };
    photoRoads.captureProgram = CaptureModul::RunCaptureProgram;

    // The issue desk, maximised; a connection it could not make has ended the program.
    MenuCatalog::add(QStringLiteral("mnuInput"), {MenuWindow::Kind::Child,
                                                  [](QWidget* parent) -> QWidget* {
                                                      auto* desk = new FrmInput(parent);
                                                      if (AppExit::requested()) {
                                                          delete desk;
                                                          return nullptr;
                                                      }
                                                      return desk;
                                                  },
                                                  true});

    // Maintenance: backup and re-initialisation, whole-table exports, the person import.
    maintenanceSeams().showDataDesign = [] {
        FrmInputDesign dialog;
        dialog.exec();
        return dialog.saved();
    };
    MenuCatalog::add(QStringLiteral("mnuBakup"), modeless<FrmDBMaking>(MenuWindow::Kind::TopLevel));
    MenuCatalog::add(QStringLiteral("mnuDB"), fixedChild<frmDataConv>(400));

    // The issue-history queries; each hands its query to the issue list window.
    MenuCatalog::add(QStringLiteral("mnuDatePrint"), fixedChild<frmDateSel>(400));
    MenuCatalog::add(QStringLiteral("mnuQueryList"), fixedChild<frmListSel>(400));
}
