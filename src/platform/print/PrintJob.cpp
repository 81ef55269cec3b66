/*
 * Turns a paint callback into PDF bytes and queues them with the job's attributes. The constructor
 * reads the printer's paper, orientation and resolution once, and rendering then works from that
 * page alone. Submitting is a separate step that takes the finished bytes, so a document can be
 * rendered and checked for emptiness before the queue is involved.
 */
#include "platform/print/PrintJob.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/print/Printers.h"

PrintJob::PrintJob(const QString& printer, const QPageSize& fallback) : printer_(printer) {
    page_.size = Printers::pageSize(printer);
    // The paper's name is taken before the fallback can step in, so a fallback size is not sent as
    // media.
    if (page_.size.isValid())
        page_.paper = page_.size.key();
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (!info.isNull()) {
        const QPrinter device(info, QPrinter::HighResolution);
        page_.orientation = device.pageLayout().orientation();
        page_.dotsPerInch = device.resolution();
    }
    if (!page_.size.isValid())
        page_.size = fallback;
}

CupsJob::Options PrintJob::options() const {
    CupsJob::Options options;
    const auto add = [&options](const QByteArray& name, const QByteArray& value) {
        options.append(std::pair(name, value));
    };
    if (sides_) {
        switch (*sides_) {
            case Sides::OneSided:
                add("sides", "one-sided");
                break;
            case Sides::TwoSidedLongEdge:
                add("sides", "two-sided-long-edge");
                break;
            case Sides::TwoSidedShortEdge:
                add("sides", "two-sided-short-edge");
                break;
        }
    }
    if (colour_)
        add("print-color-mode", *colour_ == Colour::Colour ? "color" : "monochrome");
    if (!page_.paper.isEmpty())
        add("media", page_.paper.toUtf8());
    return options;
}

QPainter* PrintJob::Pages::painter() {
    if (!started_)
        started_ = painter_.begin(&writer_);
    return started_ ? &painter_ : nullptr;
}

// Fails until painter() has started the document, so asking for a new page first does not start
// it.
bool PrintJob::Pages::newPage() {
    return started_ && writer_.newPage();
}

double PrintJob::Pages::dotsPerInch() const {
    return writer_.resolution();
}

QByteArray PrintJob::render(const Page& page, const Paint& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(page.dotsPerInch);
    // With zero margins the painter's origin is the corner of the sheet.
    writer.setPageLayout(QPageLayout(page.size, page.orientation, QMarginsF(0, 0, 0, 0)));
    Pages pages(writer);
    paint(pages);
    if (!pages.started_)
        return {};
    // Ending the painter completes the PDF, so the buffer is read only afterwards.
    pages.painter_.end();
    return buffer.data();
}

std::optional<int> PrintJob::submit(const QString& title, const QByteArray& document,
                                    AppError* error, bool held) const {
    CupsJob::Options attributes = options();
    if (held)
        attributes.append({QByteArrayLiteral("job-hold-until"), QByteArrayLiteral("indefinite")});
    return CupsJob::submitPdf(printer_, title, document, attributes, error);
}
