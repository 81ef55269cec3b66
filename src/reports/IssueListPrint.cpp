#include "reports/IssueListPrint.h"

#include <QPainter>

#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"
#include "reports/IssueListPages.h"
#include "store/SettingsRecords.h"

namespace {

constexpr int DotsPerInch = 600;

// The function returned holds `pages` by reference, so the pages must live until rendering is
// done.
PrintJob::Paint pageOf(const IssueListPages& pages, int page) {
    return [&pages, page](PrintJob::Pages& document) {
        if (QPainter* painter = document.painter())
            pages.Page_Prt(*painter, page);
    };
}

// The list is laid out for A4 portrait whatever paper the printer was last given.
void onA4(PrintJob::Page& page) {
    page.size = QPageSize(QPageSize::A4);
    page.orientation = QPageLayout::Portrait;
    page.paper = page.size.key();
}

}  // namespace

QString IssueListPrint::printer(const QString& chosen) {
    // A chosen printer that has since been removed falls through to the next candidate; the
    // settings' printer and the default are tested the same way.
    if (!chosen.isEmpty() && Printers::isInstalled(chosen))
        return chosen;
    if (const auto settings = SettingsFiles::readVirSet(FieldReading::Loader)) {
        if (!settings->PrinterDevice.isEmpty() && Printers::isInstalled(settings->PrinterDevice))
            return settings->PrinterDevice;
    }
    const QString standard = Printers::catalog().defaultName();
    if (!standard.isEmpty() && Printers::isInstalled(standard))
        return standard;
    const QStringList names = Printers::names();
    return names.isEmpty() ? QString() : names.first();
}

QByteArray IssueListPrint::pagePdf(const IssueListPages& pages, int page) {
    PrintJob::Page a4;
    a4.dotsPerInch = DotsPerInch;
    onA4(a4);
    return PrintJob::render(a4, pageOf(pages, page));
}

std::optional<int> IssueListPrint::printPage(const QString& printer, const IssueListPages& pages,
                                             int page, AppError* error) {
    PrintJob job(printer, QPageSize(QPageSize::A4));
    // The paper must be set before render(), which lays the document out on it.
    onA4(job.page());
    return job.submit(pages.title(), job.render(pageOf(pages, page)), error);
}
