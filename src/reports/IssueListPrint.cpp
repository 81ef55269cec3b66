#include "reports/IssueListPrint.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "platform/CupsJob.h"
#include "platform/Printers.h"
#include "reports/IssueListPages.h"
#include "store/SettingsRecords.h"

namespace {
constexpr int DotsPerInch = 600;
}

QString IssueListPrint::printer(const QString& chosen) {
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
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(DotsPerInch);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(pages.title());
        QPainter painter(&writer);
        pages.Page_Prt(painter, page);
    }
    return buffer.data();
}

std::optional<int> IssueListPrint::printPage(const QString& printer, const IssueListPages& pages,
                                             int page, AppError* error) {
    return CupsJob::submitPdf(printer, pages.title(), pagePdf(pages, page), {}, error);
}
