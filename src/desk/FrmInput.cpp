/*
 * Builds the issue desk's window and carries a search through to the screen. A search result is
 * adopted by the person data control, its row is copied into the boxes, and the boxes then supply
 * the key of the history query and the parts of the photo file name. The boxes must therefore be
 * filled before history and photo are loaded. CurAutoID, PicFile, EditMode and the settings copies
 * are shared between these steps, and clearing the panel resets CurAutoID so that it stands for
 * nobody.
 */
#include "desk/FrmInput.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

#include "cardform/LayoutNames.h"
#include "desk/DeskGrids.h"
#include "desk/ListSpread.h"
#include "desk/PersonRow.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoFileName.h"
#include "desk/PhotoView.h"
#include "desk/frmNameRdo.h"
#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/Imaging.h"
#include "platform/NumberReading.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/odbc/ConnectionFault.h"
#include "platform/odbc/ResultSetModel.h"
#include "platform/ui/ButtonIcons.h"
#include "platform/ui/ChildActivation.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/TwipsForm.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"

namespace {

QString notFoundText() {
    return QStringLiteral("찾고자하는 자료가 존재하지 않습니다. 확인후 다시 검색바랍니다!!!");
}

// Works on a copy of the widget's font; a point size of 0 keeps the size the widget already has.
QFont boldFont(const QWidget* widget, qreal pointSize = 0) {
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

QIcon styleIcon(QStyle::StandardPixmap picture) {
    return QApplication::style()->standardIcon(picture);
}

}  // namespace

FrmInput::FrmInput(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmInput"));
    setWindowTitle(QStringLiteral("자료 입력 & 카드 발급"));
    // A plain child widget does not paint its own background, so the palette change below would
    // not show without this.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    setPalette(palette);
    resize(Twips::toPixels(15180), Twips::toPixels(9840));
    // The controls come first because connecting and loading both use the pointers set here.
    buildControls();
    connectCommands();
    connectIssueCommands();
    // The activation step: first after the load, then each time the desk comes back from
    // another child window.
    new ChildActivation(this, [this] { Form_Activate(); });
    // Loading runs inside the constructor, so the databases have been tried by the time it
    // returns. A failed connection does not stop construction; it requests the program's exit and
    // leaves the layout list empty.
    Form_Load();
}

FrmInput::~FrmInput() = default;

// The order matters for stacking: of overlapping siblings Qt draws the later one on top, and the
// list panel has to cover the record panel. The list commands are connected last because they need
// the controls of several of these steps.
void FrmInput::buildControls() {
    buildRecordPanel();
    buildPhotoArea();
    buildLeftColumn();
    buildSearchBar();
    buildListPanel();
    buildButtonRow();
    connectListCommands();
}

void FrmInput::buildRecordPanel() {
    SSpData = TwipsForm(this).add<QGroupBox>({5760, 1440, 9255, 4455}, QStringLiteral("인적 사항"));
    const TwipsForm panel(SSpData);
    for (int i = 0; i < 10; ++i) {
        // Two columns of five, filled downwards. Index 7 gives column 1 and row 2, so left 4800
        // and top 1440, and the box is named txtDATA8 because the names count from 1.
        const int column = i / 5;
        const int top = 360 + (i % 5) * 540;
        const int left = 240 + column * 4560;
        lblDATA[i] = panel.label(QString(), {left, top + 45, 1260, 300});
        txtDATA[i] = panel.box({left + 1320, top, 2880, 330});
        TwipsForm::named(txtDATA[i], QStringLiteral("txtDATA%1").arg(i + 1).toLatin1().constData());
    }
    txtDATA[0]->setFont(boldFont(txtDATA[0]));
    FormLooks::colour(txtDATA[0], Qt::blue);

    const int top = 3240;
    panel.label(QStringLiteral("차수"), 240, top + 45);
    txtIssue = panel.box({1560, top, 1095, 330});
    txtIssue->setAlignment(Qt::AlignCenter);
    txtIssue->setFont(boldFont(txtIssue));
    FormLooks::colour(txtIssue, Qt::red);
    panel.label(QStringLiteral("발급 일자"), 3000, top + 45);
    txtIssue_Date = panel.box({4080, top, 1500, 330});
    panel.label(QStringLiteral("등록 일자"), 5880, top + 45);
    txtInput_Date = panel.box({6960, top, 1500, 330});
    for (QLineEdit* date : {txtIssue_Date, txtInput_Date}) {
        date->setAlignment(Qt::AlignCenter);
        // The dates are shown from the person's row and are not typed in.
        date->setReadOnly(true);
    }
}

void FrmInput::buildPhotoArea() {
    const TwipsForm form(this);
    SSpPic = form.add<QFrame>({2880, 1440, 2865, 3600});
    SSpPic->setFrameShape(QFrame::Panel);
    SSpPic->setFrameShadow(QFrame::Raised);
    // The frame sits inside SSpPic and the picture inside the frame, so each is placed relative to
    // its own parent, not to the desk.
    SSpBackground = new QFrame(SSpPic);
    SSpBackground->setFrameShape(QFrame::Panel);
    SSpBackground->setFrameShadow(QFrame::Sunken);
    Imgview = new PhotoView(SSpBackground);
    // This first placing uses the default area, since the settings are not read yet; UnivName_Get
    // places it again once the ratio is known.
    placePhotoArea();

    SSComPic = FormLooks::button(form, {2880, 5040, 1395, 375}, QStringLiteral("사진 등록"),
                                 QStringLiteral("PC의 사진을 선택합니다."));
    SSCmdImgDel = FormLooks::button(form, {4350, 5040, 1395, 375}, QStringLiteral("사진 삭제"),
                                    QStringLiteral("현재 사진을 삭제합니다."));

    SSComIssueDel =
        FormLooks::button(form, {2880, 6000, 1695, 375}, QStringLiteral("발급내역 삭제"),
                          QStringLiteral("선택한 발급내역을 삭제합니다."));
    QLabel* title = form.label(QStringLiteral("발 급 내 역"), 7920, 6120, boldFont(this, 12));
    title->setObjectName(QStringLiteral("historyTitle"));

    fgrdData = form.add<QTableView>({2880, 6480, 12165, 1755});
    fgrdData->setObjectName(QStringLiteral("fgrdData"));
    // Contiguous selection lets selectedHistoryRows describe the choice by its first and last row
    // alone.
    history_ = GridFormat::makeGrid(fgrdData, QAbstractItemView::ContiguousSelection);
}

void FrmInput::placePhotoArea() {
    // The area keeps its twips in single precision; on screen they are whole pixels.
    auto pixels = [](const QRectF& twips) {
        return QRect(Twips::toPixels(twips.left()), Twips::toPixels(twips.top()),
                     Twips::toPixels(twips.width()), Twips::toPixels(twips.height()));
    };
    SSpBackground->setGeometry(pixels(copies_.photoArea.frame));
    Imgview->setGeometry(pixels(copies_.photoArea.photo));
}

void FrmInput::buildLeftColumn() {
    const TwipsForm form(this);
    QLabel* title = form.label(QStringLiteral("카 드 발 급"), 360, 600, boldFont(this, 18));
    title->setObjectName(QStringLiteral("title"));
    Image9 = form.add<QLabel>({120, 1440, 2595, 3000});
    Image9->setFrameShape(QFrame::StyledPanel);

    issueKindGroup = form.add<QGroupBox>({120, 4680, 2595, 1095}, QStringLiteral("발급 구분"));
    const TwipsForm kind(issueKindGroup);
    // Radio buttons with the same parent exclude each other, so the group box is what keeps first
    // issue and re-issue from both being on.
    SSoptNew = kind.add<QRadioButton>({240, 300, 2160, 330}, QStringLiteral(" 신 규 발 급"));
    SSOptRpt = kind.add<QRadioButton>({240, 660, 2160, 330}, QStringLiteral("  재 발 급"));
    SSoptNew->setChecked(true);

    formGroup = form.add<QGroupBox>({120, 5880, 2595, 2280}, QStringLiteral("카드 폼 구분"));
    const TwipsForm cards(formGroup);
    cards.label(QStringLiteral("CARD폼 선택"), 240, 360);
    cmbFormName = cards.combo({240, 720, 2160, 330}, ComboTyping::None);
    cmbFormName->setObjectName(QStringLiteral("cmbFormName"));
    SSComPreview = FormLooks::button(cards, {240, 1320, 2160, 495}, QStringLiteral("미 리 보 기"),
                                     QStringLiteral("미리보기 화면을 제공합니다."));

    QGroupBox* stateGroup = form.add<QGroupBox>({120, 8280, 2595, 855});
    State = TwipsForm(stateGroup).label(QStringLiteral("신  규  발  급"), {120, 180, 2355, 555});
    State->setAlignment(Qt::AlignCenter);
    State->setFont(boldFont(State, 16));
    FormLooks::colour(State, Qt::blue);

    Image12 = form.add<QLabel>({0, 9360, 240, 240});
    Image12->setFrameShape(QFrame::Box);
}

void FrmInput::buildSearchBar() {
    const TwipsForm form(this);
    LblClickData = form.label(QString(), {2880, 240, 12135, 240});
    LblClickData->setAlignment(Qt::AlignCenter);

    searchGroup = form.add<QGroupBox>({2880, 480, 12135, 855}, QStringLiteral("자료 검색"));
    const TwipsForm bar(searchGroup);
    CmbSearch = bar.combo({240, 300, 2400, 360}, ComboTyping::None);
    CmbSearch->setObjectName(QStringLiteral("CmbSearch"));
    txtSearch = bar.box({2760, 300, 6600, 360});
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    SSComSearch = FormLooks::pictureButton(bar, {9600, 240, 1035, 480},
                                           ButtonIcons::icon(ButtonIcons::Picture::Search),
                                           QStringLiteral("데이타를 조회합니다."));
    SSCmdExcel =
        FormLooks::pictureButton(bar, {10800, 240, 1035, 480}, styleIcon(QStyle::SP_DirOpenIcon),
                                 QStringLiteral("엑셀파일로 데이타를 조회합니다."));
    // `activated` fires on the operator's choice and not on setCurrentIndex, so filling the combo
    // in DataField_Set does not move the focus to the search box.
    connect(CmbSearch, &QComboBox::activated, this, &FrmInput::CmbSearch_Click);
}

void FrmInput::buildListPanel() {
    // Takes exactly the rectangle of SSpData and is built after it, so showing this panel covers
    // the person's boxes. It starts hidden.
    SSpSearchData =
        TwipsForm(this).add<QGroupBox>({5760, 1440, 9255, 4455}, QStringLiteral("조회된 데이타"));
    const TwipsForm panel(SSpSearchData);
    vaSpread2 = panel.add<ListSpread>({0, 480, 9255, 3975});
    vaSpread2->setObjectName(QStringLiteral("vaSpread2"));
    chksel = FormLooks::button(panel, {0, 240, 615, 255}, QStringLiteral("선택"));
    cmdExcel = FormLooks::button(panel, {8040, 120, 1215, 375}, QStringLiteral("엑셀 출력"),
                                 QStringLiteral("조회된 자료를 엑셀로 출력합니다."));
    SSpSearchData->hide();
}

void FrmInput::buildButtonRow() {
    const TwipsForm form(this);
    // The order of these entries is the order on screen, left to right. Each holds the address of
    // a member pointer, so the loop below can store the new button in its own member. Entries
    // marked as list mode start hidden but still take up a place.
    const struct {
        QPushButton** button;
        QIcon picture;
        const char16_t* tip;
        bool listMode;
    } row[] = {
        {&SSComloss, styleIcon(QStyle::SP_FileDialogDetailedView),
         u"일괄 발급하기위해 조회창 열기.", false},
        {&SSComNew, ButtonIcons::icon(ButtonIcons::Picture::NewRecord),
         u"신규 데이타를 입력할 때 사용합니다.", false},
        {&SSCmdSelDel, styleIcon(QStyle::SP_DialogDiscardButton), u"선택한 데이타를 삭제합니다.",
         true},
        {&SSComDelete, styleIcon(QStyle::SP_TrashIcon), u"현재 조회한 데이타를 삭제합니다.", false},
        {&SSCommand2, styleIcon(QStyle::SP_DialogResetButton),
         u"선택한 데이타를 리스트에서 삭제합니다.", true},
        {&SSComSave, styleIcon(QStyle::SP_DialogSaveButton), u"현재 입력된 내용을 저장합니다.",
         false},
        {&SSContinue, styleIcon(QStyle::SP_MediaPlay), u"선택된 데이타를 일괄 발급합니다.", true},
        {&SSComIssue, ButtonIcons::icon(ButtonIcons::Picture::Print),
         u"현재 조회한 데이타를 발급합니다.", false},
        {&SSComClose, styleIcon(QStyle::SP_MediaStop), u"일괄 발급을 중지합니다.", true},
        {&SSComTest, ButtonIcons::icon(ButtonIcons::Picture::PrintPreview),
         u"현재 조회한 데이타를 인쇄 테스트 합니다.", false},
        {&SSComExit, styleIcon(QStyle::SP_DialogCloseButton), u"현재 창을 닫습니다.", false},
    };
    constexpr int left = 3240;
    // The 9480 twips are shared by eleven buttons: 9480 / 11 gives 861, of which 801 is button and
    // 60 is gap. A twelfth entry needs the divisor changed too.
    constexpr int step = (12720 - left) / 11;
    int place = 0;
    for (const auto& b : row) {
        *b.button = FormLooks::pictureButton(form, {left + place * step, 8760, step - 60, 555},
                                             b.picture, QString::fromUtf16(b.tip));
        if (b.listMode)
            (*b.button)->hide();
        ++place;
    }
    // Place 9 is the tenth button, SSComTest, so the count box stands right above it. Moving
    // entries in the table does not move this box.
    Txtcount = form.box({left + 9 * step, 8400, step - 60, 330});
    Txtcount->setAlignment(Qt::AlignRight);
    Txtcount->setFont(boldFont(Txtcount));
    FormLooks::colour(Txtcount, Qt::blue);
    Txtcount->setText(QStringLiteral("1"));

    SSpInputMess = form.label(QString(), {2880, 9360, 12135, 300});
    SSpInputMess->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FormLooks::colour(SSpInputMess, Qt::magenta);
}

// Set-up

void FrmInput::Form_Load() {
    // The settings come first because Form_Clear decides from DeskPicUse whether the photo
    // controls are enabled.
    UnivName_Get();
    Form_Clear();
    txtSearch->clear();
    EditMode.clear();
    shared().PrinterCheckOff = false;
    DataField_Set();
    // Only a failed connection ends the load here; after any other database error attach still
    // answers true and the desk goes on opening. Both queries run with an empty first box, as the
    // panel has just been cleared.
    if (!DBOpen() || !IssueDBOpen())
        return;

    // A folder that cannot be made is reported, and the layout list is filled all the same.
    if (!QDir(LayoutNames::cardsFolder()).exists() &&
        !Paths::createFolderOneLevel(LayoutNames::cardsFolder()))
        Dialogs::message(errorBoxText(AppError::pathNotFound(LayoutNames::cardsFolder())));
    fillLayouts();
}

void FrmInput::fillLayouts() {
    cmbFormName->clear();
    cmbFormName->addItems(LayoutNames::files());
    // Index -1 leaves the combo without a choice when there are no layouts.
    cmbFormName->setCurrentIndex(cmbFormName->count() > 0 ? 0 : -1);
}

void FrmInput::Form_Activate() {
    // The first box is the key for the history query, so it is open for typing only under data key
    // "N" or for a new record. NewFlag lasts for one activation: coming back a second time locks
    // the box again unless the key is "N".
    txtDATA[0]->setEnabled(shared().DataKey == QLatin1String("N") || NewFlag);
    NewFlag = false;
}

void FrmInput::CmbSearch_Click() {
    txtSearch->setFocus();
}

void FrmInput::UnivName_Get() {
    PicFile.clear();
    // The copies are replaced as a whole, and the photo area is placed again because the ratio may
    // have changed with them.
    copies_ = DeskSettingsCopy::UnivName_Get();
    placePhotoArea();
}

void FrmInput::DataField_Set() {
    const SharedState& s = shared();
    CmbSearch->clear();
    // Added in slot order, so combo index k - 1 stands for data name k.
    for (int k = 1; k <= 10; ++k)
        CmbSearch->addItem(trimBlanks(s.DataName[k]));
    CmbSearch->setCurrentIndex(0);
    for (int i = 0; i < 10; ++i) {
        const QString name = trimBlanks(s.DataName[i + 1]);
        lblDATA[i]->setText(name);
        // A length that gives no number sets no limit.
        const int length = NumberReading::leadingDigits(s.DataLen[i + 1]);
        // 32767 is the line edit's own default limit. "20" limits the box to 20 characters, while
        // "0" falls outside the range and gives 32767.
        txtDATA[i]->setMaxLength(length >= 1 && length <= 32767 ? length : 32767);
        txtDATA[i]->setToolTip(QStringLiteral("데이타 명 : ") + name +
                               QStringLiteral(", 최대 길이 : ") + s.DataLen[i + 1]);
    }
}

// Only prepares the control. The caller runs the query with refresh and deals with its errors.
void FrmInput::connectTo(DataControl& control, const QString& dataSource, const BoundQuery& query) {
    control.setUser(trimBlanks(shared().DBUserID));
    control.setPassword(trimBlanks(shared().DBPassword));
    control.setDataSource(dataSource);
    control.setQuery(query);
}

// The result tells whether the desk may go on, not whether the query worked: false means the
// connection failed and the exit was requested, while other errors are shown and give true.
bool FrmInput::attach(DataControl& control, const QString& dataSource, const BoundQuery& query) {
    connectTo(control, dataSource, query);
    try {
        control.refresh();
        return true;
    } catch (const DbError& e) {
        if (e.number() == AppError::ConnectFailed) {
            Dialogs::message(
                QStringLiteral("DB접속에 오류가 있습니다.\n프로그램을 다시 시작하세요."));
            AppExit::request();
            return false;
        }
        Dialogs::message(numberedText(e.error(), 4));
        return true;
    }
}

bool FrmInput::DBOpen() {
    return attach(rdoDataUnivDB, ConnectModule::UserDataSource(),
                  PersonSearch::byFieldOne(trimBlanks(txtDATA[0]->text())));
}

bool FrmInput::IssueDBOpen() {
    // The history hangs on the first data box, as the person query in DBOpen does, but goes to its
    // own data source.
    if (!attach(rdoDataIssue, ConnectModule::IssueDataSource(),
                DeskGrids::historyQuery(trimBlanks(txtDATA[0]->text()))))
        return false;
    Grid_Clear();
    showHistory();
    return true;
}

// The person in the panel

void FrmInput::searchFor(const std::optional<BoundQuery>& query) {
    // No query counts as a search that found nothing; the query of the last search is then kept.
    if (!query) {
        Dialogs::message(notFoundText(), MsgIcon::Critical);
        return;
    }
    SearchSQL = *query;
    Hakj_Search();
}

void FrmInput::Hakj_Search() {
    if (SearchSQL.isEmpty())
        return;
    // The search runs into a result of its own: the control keeps the person shown until
    // another one is.
    try {
        // Follows the query whose rows will be shown, so that the control is given the picked
        // person's query and not the wider search that led to the pick list.
        BoundQuery shownBy = SearchSQL;
        std::shared_ptr<DbResultSet> rows = rdoDataUnivDB.run(SearchSQL);
        if (rows->rowCount() == 0) {
            Dialogs::message(notFoundText(), MsgIcon::Critical);
            return;
        }
        if (rows->rowCount() > 1) {
            // The answer outlives the inner block while the dialog does not, so the pick window is
            // gone before the next query runs.
            std::optional<BoundQuery> answer;
            {
                frmNameRdo pick(CmbSearch->currentText(), txtSearch->text(), this);
                pick.exec();
                answer = pick.PickQuery();
            }
            // The operator chose nobody, so the panel and the control stay with the person shown
            // before.
            if (!answer)
                return;
            rows->close();
            // Lets the desk repaint where the dialog stood. User input is held back, so a click
            // cannot start another search in the middle of this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            rows = rdoDataUnivDB.run(*answer);
            // The chosen person is gone meanwhile: nothing to show.
            if (rows->rowCount() == 0)
                return;
            shownBy = *answer;
        }
        // Reached only with at least one row. Up to here the control has not changed, so each
        // earlier return leaves the person on screen and the control in step.
        rdoDataUnivDB.adopt(shownBy, rows);
    } catch (const DbError& e) {
        if (isNoCurrentRow(e.error()))
            return;
        // A refused query finds nothing; a server that cannot be reached is told as such.
        if (e.number() == AppError::QueryRejected && !ConnectionFaults::isConnectionFault(e))
            Dialogs::message(notFoundText(), MsgIcon::Critical);
        else
            Dialogs::message(numberedText(e.error(), 2));
        return;
    }
    Form_Set();
}

void FrmInput::Form_Set() {
    // The whole row is read before the panel changes, so that it never shows two persons.
    PersonRow row;
    try {
        const std::shared_ptr<DbResultSet> rows = rdoDataUnivDB.resultSet();
        // A missing result set is turned into the same error as a missing row, so both go through
        // the one handler below, which empties the panel.
        if (!rows)
            throw DbError(AppError::NoCurrentRow, QStringLiteral("No current row"));
        row = PersonRow::read(*rows);
    } catch (const DbError& e) {
        Form_Clear();
        Dialogs::message(numberedText(e.error(), 4));
        return;
    }
    // Set before the photo is looked up, because PicFile_Get passes this number on to the file
    // name.
    CurAutoID = row.autoId;
    for (int i = 0; i < 10; ++i)
        txtDATA[i]->setText(row.fields[i]);
    txtIssue->setText(row.count);
    txtIssue_Date->setText(row.issueDate);
    txtInput_Date->setText(row.inputDate);
    // Has to follow the boxes: the history query reads the first box, and the photo name is put
    // together from the labels and boxes.
    IssueGrid_Load();
    showPhoto();
}

void FrmInput::showPhoto() {
    // Cleared before the first test, so that each early return leaves an empty box and not the
    // photo of the person shown before.
    Imgview->clear();
    if (copies_.DeskPicUse != QLatin1String("Y"))
        return;
    PicFile_Get();
    if (PicFile.isEmpty())
        return;
    const QString path = Paths::findPath(trimBlanks(shared().ImagePath), PicFile);
    // A person without a photo file is an ordinary case and brings no message; a file that is
    // there but cannot be read does.
    if (path.isEmpty())
        return;
    AppError error;
    const QImage picture = Imaging::read(path, &error);
    if (picture.isNull()) {
        Dialogs::message(numberedText(error, 4));
        return;
    }
    Imgview->setPicture(picture);
}

void FrmInput::Form_Clear() {
    // Only "N" switches the photo controls off, so an empty setting leaves them on. Showing a
    // photo is stricter and asks for "Y".
    const bool photos = copies_.DeskPicUse != QLatin1String("N");
    SSComPic->setEnabled(photos);
    SSCmdImgDel->setEnabled(photos);
    SSpPic->setEnabled(photos);
    // Empties the grid only: the history control keeps its result set. EditMode and PicFile are
    // not reset here either.
    Grid_Clear();
    for (QLineEdit* box : txtDATA)
        box->clear();
    Txtcount->setText(QStringLiteral("1"));
    LblClickData->clear();
    txtIssue->clear();
    txtInput_Date->clear();
    txtIssue_Date->clear();
    Imgview->clear();
    // A cleared panel is nobody: no command may take it for the person shown before.
    CurAutoID = 0;
}

void FrmInput::PicFile_Get(Messages messages) {
    PhotoNameInput in;
    in.rule = trimBlanks(copies_.DeskPicName);
    in.type = trimBlanks(copies_.DeskPicType);
    // The names come from the labels on screen, so DataField_Set must have run before a photo name
    // can be built.
    for (int i = 0; i < 10; ++i) {
        in.names[i] = lblDATA[i]->text();
        in.values[i] = txtDATA[i]->text();
    }
    // Under data key "N" the name builder is told that the record number may be used.
    in.hasAutoId = shared().DataKey == QLatin1String("N");
    in.autoId = CurAutoID;
    in.adding = EditMode == QLatin1String("ADD");
    const PhotoName name = PhotoFileName::build(in);
    // Taken over even when there is a message, so callers test PicFile for being empty. `messages`
    // only decides whether the operator sees the text.
    PicFile = name.name;
    if (name.message && messages == Messages::Show)
        Dialogs::message(*name.message);
}

// History

void FrmInput::Grid_Clear() {
    history_->setResultSet(nullptr);
    // The plan is built anew each time because its headers and sources depend on the configured
    // data names. The grid keeps its headers while it has no rows.
    history_->setColumnPlan(DeskGrids::historyPlan());
    GridFormat::fitColumns(fgrdData);
}

void FrmInput::showHistory() {
    history_->setResultSet(rdoDataIssue.resultSet());
    GridFormat::fitColumns(fgrdData);
    // Asked after the result set is attached, since only then can the plan be compared with the
    // columns that are really there. The missing names go into one message.
    const QStringList missing = history_->missingColumns();
    if (!missing.isEmpty())
        Dialogs::message(numberedText({AppError::ItemNotFound,
                                       QStringLiteral("Item not found in this collection: %1")
                                           .arg(missing.join(QStringLiteral(", ")))},
                                      2),
                         MsgIcon::Critical);
}

void FrmInput::IssueGrid_Load() {
    connectTo(rdoDataIssue, ConnectModule::IssueDataSource(),
              DeskGrids::historyQuery(trimBlanks(txtDATA[0]->text())));
    // Painting is held back while the grid is emptied and filled, so the empty state does not
    // flicker. It is switched on again after the handler, which covers the failed load too.
    fgrdData->setUpdatesEnabled(false);
    Grid_Clear();
    // A missing current row empties the whole panel, ObjectInvalid passes without a message, and
    // other errors show their description.
    try {
        rdoDataIssue.refresh();
        showHistory();
    } catch (const DbError& e) {
        // The grid stays empty rather than show the history of the person shown before.
        if (isNoCurrentRow(e.error()))
            Form_Clear();
        else if (e.number() != AppError::ObjectInvalid)
            Dialogs::message(e.error().description);
    }
    fgrdData->setUpdatesEnabled(true);
}

int FrmInput::historyRowCount() const {
    return history_->rowCount();
}

// Columns count as in the history plan: 0 is the line number, 1 the count, 2 the issue date, and
// the data fields begin at 5.
QString FrmInput::historyText(int row, int column) const {
    return history_->data(history_->index(row, column)).toString();
}

std::optional<std::pair<int, int>> FrmInput::selectedHistoryRows() const {
    // Qt lists a row here only when all its columns are selected; a few marked cells give no row.
    const QModelIndexList rows = fgrdData->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    int first = rows.first().row();
    // The selection model promises no order, so both ends are searched for: rows 4, 2 and 3 give
    // the pair 2 and 4. Both ends are included and count from 0.
    int last = first;
    for (const QModelIndex& i : rows) {
        first = qMin(first, i.row());
        last = qMax(last, i.row());
    }
    return std::make_pair(first, last);
}
