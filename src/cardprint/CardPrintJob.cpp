/*
 * Turns a layout file and a person into a rendered card document and queues it. prepare() must
 * succeed before submit() has anything to send: it picks the printer, reads the front, sets the
 * page up, then composes one or two sides inside the render callback. Failures after the printer
 * checks go through stop(), which empties the document, and an empty document is what makes
 * submit() refuse. One composition object serves both sides, so after the job it holds the side
 * composed last.
 */
#include "cardprint/CardPrintJob.h"

#include <QFileInfo>
#include <QPainter>
#include <QScopeGuard>

#include "cardform/CardFormFile.h"
#include "cardform/CardFormReader.h"
#include "cardform/CardSide.h"
#include "cardform/LayoutNames.h"
#include "cardform/NumberForms.h"
#include "cardprint/CardPaperSize.h"
#include "platform/Codepage.h"
#include "platform/Twips.h"
#include "platform/print/CardPrinterModel.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"

namespace {

// The card's portrait paper, for a printer that names no paper of its own.
QPageSize portraitCard() {
    return QPageSize(
        QSizeF(CardSide::ShortEdge / Twips::PerInch, CardSide::LongEdge / Twips::PerInch),
        QPageSize::Inch);
}

}  // namespace

// this->layoutPath is the trimmed member, not the parameter; it is declared before backSide and so
// is already set when the side is decided. The person is held by reference, so the record must
// outlive the input and the job that copies it.
CardPrintInput::CardPrintInput(const QString& layoutPath, const QString& printer,
                               const PersonRecord& person, LayoutPictures* keptPictures)
    : layoutPath(trimBlanks(layoutPath)),
      printer(printer),
      person(person),
      backSide(LayoutNames::isBackSide(this->layoutPath)),
      keptPictures(keptPictures) {}

CardPrintJob::CardPrintJob(PrintPath path, const CardPrintInput& input)
    : path_(path),
      input_(input),
      composition_(std::make_unique<CardComposition>(input.keptPictures)) {}

QString CardPrintJob::printer() const {
    return job_ ? job_->printer() : QString();
}

CupsJob::Options CardPrintJob::options() const {
    return job_ ? job_->options() : CupsJob::Options();
}

QString CardPrintJob::title() const {
    return path_ == PrintPath::DeviceContext ? QStringLiteral("VanT") : Dialogs::applicationTitle();
}

bool CardPrintJob::takesNoDuplex(const QString& deviceName) {
    // For example "Datacard_RP90-2" becomes "DATACARD RP90 2" and matches, whatever its letter
    // case or separators.
    QString name = trimBlanks(deviceName).toUpper();
    name.replace(u'_', u' ').replace(u'-', u' ');
    return name.startsWith(u"DATACARD RP90");
}

// Returns false on each path, so callers can return its result directly. An error not yet shown is
// either put in a message box or kept in untold_, depending on the print path, never both.
bool CardPrintJob::stop(const AppError& error, bool shown) {
    document_.clear();
    if (shown)
        return false;
    if (path_ == PrintPath::DeviceContext)
        Dialogs::message(numberedText(error, 2), MsgIcon::Critical, MsgButtons::Ok,
                         QStringLiteral("인쇄오류"));
    else
        untold_ = error;
    return false;
}

bool CardPrintJob::prepare() {
    const SharedState& state = shared();
    // Results of an earlier run go before the first check, so a job that stops early can neither
    // submit an old document nor cancel an old job id.
    untold_.reset();
    document_.clear();
    jobId_.reset();
    if (input_.printer.isEmpty()) {
        CardPrinterModel::warnNoPrinter();
        return false;
    }
    if (!state.PrinterCheckOff && !CardPrinterModel::isAccepted(input_.printer))
        CardPrinterModel::warn();
    // A card sent to whatever printer is current would come out on paper, unrecorded.
    const QString name = trimBlanks(input_.printer);
    if (!Printers::choose(name)) {
        CardPrinterModel::warnNotInstalled(name);
        return false;
    }
    job_.emplace(name, portraitCard());

    AppError error;
    std::optional<CardLayoutFile> front = CardLayoutFile::read(input_.layoutPath, &error);
    if (!front)
        return stop(error, false);
    // The side decided from the chosen path replaces whatever read() left in the layout.
    front->backSide = input_.backSide;
    headLine_ = CardFormReader::printHeadLine(front->lines.first());
    QString lastSide = front->path;
    // From here on the shared state is updated on each return, failures included. The guard holds
    // lastSide by reference, so it passes on the back's path once the render callback has changed
    // it.
    const auto leave = qScopeGuard([&] { leaveState(lastSide); });
    // A head line "1#세로" splits into "1" and "세로": one-sided, portrait. Without a "#" there is
    // only one part and the job stops before head.at(1) is read.
    const QStringList head = headLine_.split(u'#');
    if (head.size() < 2)
        return stop({AppError::SubscriptOutOfRange, QStringLiteral("Subscript out of range")},
                    false);
    PrintJob::Page& page = job_->page();
    if (head.at(1) == u"세로")
        page.orientation = QPageLayout::Portrait;
    else if (head.at(1) == u"가로")
        page.orientation = QPageLayout::Landscape;
    // A two-sided layout on a printer without the duplex setting gets no sides option here. Its
    // second page is still composed below, since that depends on CardSides and not on this option.
    if (head.at(0) == u"1")
        job_->setSides(PrintJob::Sides::OneSided);
    else if (head.at(0) == u"2" && !takesNoDuplex(name))
        job_->setSides(PrintJob::Sides::TwoSidedLongEdge);

    const QString paper = trimBlanks(state.CRPaper);
    // A blank CRPaper keeps the paper the job was made with. A value of "5" picks the fifth size
    // in the printer's list; a number beyond 16 bits or beyond the list stops the job.
    if (!paper.isEmpty()) {
        const std::optional<qint16> number =
            NumberForms::whole16(NumberForms::leadingNumber(paper));
        if (!number)
            return stop({AppError::Overflow, QStringLiteral("Overflow")}, false);
        const std::optional<QPageSize> size = CardPaperSize::sizeOf(name, *number);
        if (!size)
            return stop({AppError::InvalidPropertyValue, QStringLiteral("Invalid property value")},
                        false);
        Printers::setPageSize(name, *size);
        page.size = *size;
        page.paper = size->key();
    }
    // Read once before rendering, so front and back are shifted by the same amounts.
    offsets_ = PrinterOffsetFile::offsets();
    if (path_ == PrintPath::PrinterObject)
        job_->setColour(PrintJob::Colour::Colour);

    // The callback returns nothing, so this flag carries its outcome. It turns true only when the
    // last side needed has been composed.
    bool composed = false;
    document_ = job_->render([&](PrintJob::Pages& pages) {
        // The front has to be composed before CardSides is tested, because that value is taken
        // from the composition's layout.
        if (!composeSide(pages, *front))
            return;
        // A back layout chosen by itself prints by itself.
        if (composition_->layout().CardSides != u"2" || front->backSide) {
            composed = true;
            return;
        }
        if (!pages.newPage()) {
            stop({AppError::PrinterError, QStringLiteral("The second page was not started")},
                 false);
            return;
        }
        // Set before the read, so the back's path is left in the shared state even when the back
        // cannot be read.
        lastSide = LayoutNames::pathOf(LayoutNames::otherSide(QFileInfo(front->path).fileName()));
        AppError backError;
        std::optional<CardLayoutFile> back = CardLayoutFile::read(lastSide, &backError);
        if (!back) {
            stop(backError, false);
            return;
        }
        back->backSide = true;
        composed = composeSide(pages, *back);
    });
    // stop() inside the callback cleared document_, but the assignment from render() came after
    // it. Clearing again keeps a half-composed card from being submitted.
    if (!composed) {
        document_.clear();
        return false;
    }
    return true;
}

void CardPrintJob::leaveState(const QString& lastSide) const {
    // The designer's windows read what the last layout read left.
    SharedState& state = shared();
    composition_->leaveIn(state);
    // This is the front's head line even when the back was composed last, as prepare() sets
    // headLine_ only from the front.
    state.layout.CardHeadLine = headLine_;
    state.CardFormPath = lastSide;
}

bool CardPrintJob::composeSide(PrintJob::Pages& pages, const CardLayoutFile& layout) {
    QPainter* painter = pages.painter();
    if (!painter)
        return stop({AppError::PrinterError, QStringLiteral("The document was not started")},
                    false);
    const double dpi = pages.dotsPerInch();
    // The offsets move everything the side prints, in twips like the layout.
    painter->save();
    painter->translate(Twips::toDevice(offsets_.x, dpi), Twips::toDevice(offsets_.y, dpi));
    const CardPageResult result = composition_->composePage(
        layout, input_.person, {painter, dpi, job_->page().orientation, path_, input_.printer});
    // Restored before the result is examined, so a failed side also gives the painter back
    // unshifted. On a painter shared by both pages, the back would otherwise be moved twice.
    painter->restore();
    if (result.error)
        return stop(*result.error, result.errorShown);
    return true;
}

// A refused submit clears the document through stop(), so another try needs prepare() again.
std::optional<int> CardPrintJob::submit(bool held) {
    if (!job_ || document_.isEmpty())
        return std::nullopt;
    AppError error;
    jobId_ = job_->submit(title(), document_, &error, held);
    if (!jobId_)
        stop(error, false);
    return jobId_;
}

// Returns false without writing to error when nothing was submitted, so false alone does not mean
// that error was filled.
bool CardPrintJob::cancel(AppError* error) {
    if (!job_ || !jobId_)
        return false;
    return CupsJob::cancel(job_->printer(), *jobId_, error);
}

std::optional<int> CardPrintJob::run(PrintPath path, const CardPrintInput& input,
                                     std::optional<AppError>* untold) {
    CardPrintJob job(path, input);
    std::optional<int> id;
    if (job.prepare())
        id = job.submit();
    // Written on success too, so a value left from an earlier call is replaced.
    if (untold)
        *untold = job.untoldError();
    return id;
}
