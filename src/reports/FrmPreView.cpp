#include "reports/FrmPreView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>

#include "platform/NumberReading.h"
#include "platform/Twips.h"
#include "platform/print/PrinterSetup.h"
#include "platform/print/Printers.h"
#include "platform/ui/ButtonIcons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/IssueListPrint.h"

namespace {

const QString kTitle = QStringLiteral("발 급 리 스 트");

QFont gulim(double points, bool bold) {
    return FormLooks::font(QStringLiteral("굴림"), points, bold);
}

QString threeDigits(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The run of blanks is where the page box is laid over the label; pageLabel(3) ends in "/ 003".
QString pageLabel(int pages) {
    return QStringLiteral("페이지          / ") + threeDigits(pages);
}

}  // namespace

const QStringList& FrmPreView::zoomEntries() {
    static const QStringList entries{QStringLiteral("200%"), QStringLiteral("150%"),
                                     QStringLiteral("100%"), QStringLiteral("75%"),
                                     QStringLiteral("50%"),  QStringLiteral("25%")};
    return entries;
}

// The factors stand in the order of zoomEntries(), so both lists must change together. An index
// outside 0 to 5, such as the -1 of a combo box without a selection, gives 1.0.
double FrmPreView::zoomFactorOf(int entry) {
    static constexpr double factors[] = {2.0, 1.5, 1.0, 0.75, 0.5, 0.25};
    return entry >= 0 && entry < 6 ? factors[entry] : 1.0;
}

FrmPreView::FrmPreView(ListSheet list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      list_(std::move(list)) {
    setObjectName(QStringLiteral("FrmPreView"));
    setWindowTitle(QStringLiteral("문서 미리보기"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(palette);
    setMinimumSize(Twips::toPixels(10395), Twips::toPixels(11190));
    resize(Twips::toPixels(12165), Twips::toPixels(11400));

    // The screen page: laid out as the paper is, only never printed.
    screen_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    screen_->setOutputFormat(QPrinter::PdfFormat);
    screen_->setResolution(600);
    screen_->setPageLayout(
        QPageLayout(QPageSize(QSizeF(IssueListPages::PageWidth, IssueListPages::PageHeight),
                              QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    buildControls();
    ScreenFit::fitToScreen(this);
    WindowPlacement::centreHorizontally(this, 600);
}

// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
FrmPreView::~FrmPreView() = default;

void FrmPreView::buildControls() {
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, 0, width(), Twips::toPixels(1095));
    const TwipsForm form(panel);

    const struct {
        int index;
        QIcon picture;
        const char16_t* tip;
    } buttons[] = {
        {0, ButtonIcons::icon(ButtonIcons::Picture::Print), u"인쇄하기"},
        {1, style()->standardIcon(QStyle::SP_FileDialogDetailedView), u"인쇄설정"},
        {3, style()->standardIcon(QStyle::SP_ArrowBack), u"이전 페이지"},
        {4, style()->standardIcon(QStyle::SP_ArrowForward), u"다음 페이지"},
        {6, style()->standardIcon(QStyle::SP_TitleBarMinButton), u"미리보기 화면축소"},
        {7, style()->standardIcon(QStyle::SP_TitleBarMaxButton), u"미리보기 화면확대"},
        {8, style()->standardIcon(QStyle::SP_DialogCloseButton), u"닫기"},
    };
    int left = 120;
    for (const auto& b : buttons) {
        // Enter in the page box selects a page; it must not press a button as well.
        QPushButton* button = FormLooks::pictureButton(form, {left, 120, 855, 855}, b.picture,
                                                       QString::fromUtf16(b.tip));
        button->setObjectName(QStringLiteral("cmd%1").arg(b.index));
        connect(button, &QPushButton::clicked, this, [this, i = b.index] { cmd_Click(i); });
        cmd_[b.index] = button;
        left += (b.index == 1 || b.index == 4) ? 1140 : 900;
    }

    Lbl = form.label(pageLabel(0), left + 240, 330, gulim(14.25, true));
    Lbl->setObjectName(QStringLiteral("Lbl"));
    // The page box lies in the gap of the label's blanks.
    const QFontMetrics metrics(Lbl->font());
    Txt = new QLineEdit(QStringLiteral("000"), panel);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setFont(gulim(14.25, true));
    Txt->setAlignment(Qt::AlignCenter);
    Txt->setGeometry(Lbl->x() + metrics.horizontalAdvance(QStringLiteral("페이지 ")), Lbl->y() - 4,
                     metrics.horizontalAdvance(QString(9, u' ')), Lbl->height() + 8);
    connect(Txt, &QLineEdit::returnPressed, this, &FrmPreView::Txt_Enter);

    form.label(QStringLiteral("미리보기 화면비율"), 9840, 120);
    CboPaper = form.combo({9840, 420, 1800, 420}, ComboTyping::None);
    CboPaper->setObjectName(QStringLiteral("CboPaper"));
    CboPaper->setFont(gulim(12, false));
    CboPaper->addItems(zoomEntries());
    CboPaper->setCurrentIndex(2);
    connect(CboPaper, &QComboBox::activated, this, &FrmPreView::CboPaper_Click);

    PbBg = new QPrintPreviewWidget(screen_.get(), this);
    PbBg->setObjectName(QStringLiteral("PbBg"));
    PbBg->setViewMode(QPrintPreviewWidget::SinglePageView);
    PbBg->setGeometry(0, Twips::toPixels(1080), width() - Twips::toPixels(300),
                      height() - Twips::toPixels(1535));
    connect(PbBg, &QPrintPreviewWidget::paintRequested, this, &FrmPreView::paintPage);
}

bool FrmPreView::Printer_Check() {
    return !Printers::names().isEmpty();
}

bool FrmPreView::LsvPrn(const QString& title, const ListSheet& list) {
    if (!Printer_Check()) {
        // Dropping the old pages before the refresh makes paintPage draw nothing.
        pages_.reset();
        PbBg->updatePreview();
        return false;
    }
    pages_.emplace(title, list);
    showPage(0);
    return true;
}

void FrmPreView::showPage(int page) {
    // Must be set before updatePreview(), because paintPage reads it. Pages count from 0 here and
    // from 1 in the box, so page 0 shows as "001". With an empty list the box and the label keep
    // their texts.
    current_ = page;
    if (pages_ && pages_->pageCount() > 0) {
        Txt->setText(threeDigits(page + 1));
        Lbl->setText(pageLabel(pages_->pageCount()));
    }
    PbBg->updatePreview();
}

void FrmPreView::paintPage(QPrinter* printer) {
    if (!pages_)
        return;
    QPainter painter(printer);
    pages_->Page_Prt(painter, current_);
}

void FrmPreView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only when the preview opens: the set-up dialog closing gives it back its activity, and
    // the zoom the operator chose stays.
    if (event->spontaneous())
        return;
    // The constructor lays out no pages; this first call does. Setting the index alone would not
    // trigger it.
    CboPaper->setCurrentIndex(2);
    CboPaper_Click();
}

void FrmPreView::CboPaper_Click() {
    PbBg->setZoomFactor(zoomFactorOf(CboPaper->currentIndex()));
    // A new zoom lays the list out afresh, which also returns the view to the first page.
    LsvPrn(kTitle, list_);
}

void FrmPreView::Txt_Enter() {
    const int pages = pages_ ? pages_->pageCount() : 0;
    const int n = NumberReading::leadingDigits(Txt->text());
    if (n > 0 && n <= pages) {
        showPage(n - 1);
        return;
    }
    Txt->setText(threeDigits(1));
    showPage(0);
}

QString FrmPreView::printerForRun() const {
    return IssueListPrint::printer(chosenPrinter_);
}

void FrmPreView::cmd_Click(int index) {
    const int pages = pages_ ? pages_->pageCount() : 0;
    switch (index) {
        case 0:
            printAll();
            break;
        case 1:
            // Cancelling the set-up keeps the earlier choice. A new one takes effect at the next
            // run, through printerForRun().
            if (const auto chosen = PrinterSetup::choose(this, printerForRun()))
                chosenPrinter_ = *chosen;
            break;
        case 3:
            showPage(std::max(0, current_ - 1));
            break;
        case 4:
            // The inner bound stops at the last page: on the last of three, min(2, 3) stays 2. The
            // outer one turns the -1 of an empty list into 0.
            showPage(std::max(0, std::min(pages - 1, current_ + 1)));
            break;
        case 6:
            // The entries fall from 200% to 25%, so a higher index is a smaller view. At either
            // end of the list the zoom buttons do nothing.
            if (CboPaper->currentIndex() < CboPaper->count() - 1) {
                CboPaper->setCurrentIndex(CboPaper->currentIndex() + 1);
                CboPaper_Click();
            }
            break;
        case 7:
            if (CboPaper->currentIndex() > 0) {
                CboPaper->setCurrentIndex(CboPaper->currentIndex() - 1);
                CboPaper_Click();
            }
            break;
        case 8:
            // Set before accept(), so whoever learns that the dialog has finished already reads
            // the right value.
            closedByButton_ = true;
            accept();
            break;
        default:
            break;
    }
}

// The flag and the disabled controls work together: the flag stops closeEvent, reject and a second
// printAll, the controls stop the rest.
void FrmPreView::setRunning(bool running) {
    printing_ = running;
    for (int index : {0, 1, 3, 4, 6, 7, 8})
        cmd_[index]->setEnabled(!running);
    Txt->setEnabled(!running);
    CboPaper->setEnabled(!running);
}

void FrmPreView::printAll() {
    if (!pages_ || printing_)
        return;
    const QString printer = printerForRun();
    if (printer.isEmpty())
        return;
    // The pages are laid out from what the preview holds when the run starts.
    const IssueListPages pages = *pages_;
    setRunning(true);
    // Each page is submitted by itself, so a failure ends the run but leaves the pages already
    // handed over with the printer.
    for (int page = 0; page < pages.pageCount(); ++page) {
        AppError error;
        if (!IssueListPrint::printPage(printer, pages, page, &error)) {
            Dialogs::message(numberedText(error, 2), MsgIcon::Critical, MsgButtons::Ok,
                             QStringLiteral("인쇄오류"));
            break;
        }
        // Lets the window repaint between jobs. It also delivers clicks and close requests, which
        // is why setRunning(true) has to come before the loop.
        QCoreApplication::processEvents();
    }
    setRunning(false);
}

// Ignoring the event keeps the dialog, and the members printAll still uses, in place until the run
// ends.
void FrmPreView::closeEvent(QCloseEvent* event) {
    if (printing_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape reaches reject() without passing through closeEvent, so the same guard is needed here.
void FrmPreView::reject() {
    if (!printing_)
        QDialog::reject();
}
