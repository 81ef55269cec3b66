/*
 * Checks that a path names a readable, non-empty file, chooses the .xlsx or .xls reader by the
 * first bytes, and turns that reader's fault text into an AppError. Rows go straight from the
 * chosen reader to the caller's sink; readFirstSheet is such a sink, collecting them into a
 * Worksheet.
 */
#include "platform/workbook/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>

#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/XlsSheetReader.h"
#include "platform/workbook/XlsxSheetReader.h"

AppError WorkbookError::unreadable(const QString& path, const QString& fault) {
    return {Unreadable, QStringLiteral("Cannot read the workbook %1: %2").arg(path, fault)};
}

bool WorkbookReader::readRows(const QString& path, const RowSink& row, AppError* error,
                              const WorkbookReadOptions& options) {
    // Callers may pass a null error; the result is false all the same.
    auto fail = [&](const AppError& appError) {
        if (error)
            *error = appError;
        return false;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return fail(AppError::fileNotFound(path));
    if (info.isDir())
        return fail(WorkbookError::unreadable(path, QStringLiteral("it is a folder")));
    QFile file(path);
    // Only the signature is read here, nothing past it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(WorkbookError::unreadable(path, file.errorString()));
    // A file shorter than 8 bytes gives a shorter head. It can still match the 4 byte .xlsx
    // signature, but not the .xls one, which is compared whole.
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty())
        return fail(WorkbookError::unreadable(path, QStringLiteral("the file is empty")));

    QString fault;
    bool read = false;
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        read = XlsxSheetReader::readRows(path, options, row, &fault);
    else if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        read = XlsSheetReader::readRows(path, options, row, &fault);
    else
        fault = QStringLiteral("it is not a workbook (.xlsx or .xls)");
    if (!read)
        return fail(WorkbookError::unreadable(path, fault));
    return true;
}

std::optional<Worksheet> WorkbookReader::readFirstSheet(const QString& path, AppError* error,
                                                        const WorkbookReadOptions& options) {
    Worksheet sheet;
    const bool read = readRows(
        path,
        [&sheet](const WorkbookRow& row) {
            for (const auto& [column, cell] : row.cells())
                sheet.setCell(row.number(), column, cell);
            return true;
        },
        error, options);
    // Rows may have been stored before the fault; the partly filled sheet is dropped, so a caller
    // gets the sheet or nothing.
    if (!read)
        return std::nullopt;
    return sheet;
}
