/*
 * Checks that a path leads to a readable file, picks the .xlsx or .xls reader by the leading
 * bytes, and hands back the sheet that reader returns. Each failure goes through one helper, which
 * fills the caller's error, if one was given, and returns nullopt.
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

std::optional<Worksheet> WorkbookReader::readFirstSheet(const QString& path, AppError* error,
                                                        const WorkbookReadOptions& options) {
    auto fail = [&](const AppError& appError) -> std::optional<Worksheet> {
        if (error)
            *error = appError;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return fail(AppError::fileNotFound(path));
    if (info.isDir())
        return fail(WorkbookError::unreadable(path, QStringLiteral("it is a folder")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(WorkbookError::unreadable(path, file.errorString()));
    // Eight bytes are enough for both signatures: the .xlsx test needs the first four, the .xls
    // test all eight, so a shorter file cannot pass as .xls. The file is closed again because the
    // readers are given the path.
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty())
        return fail(WorkbookError::unreadable(path, QStringLiteral("the file is empty")));

    QString fault;
    std::optional<Worksheet> sheet;
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        sheet = XlsxSheetReader::readFirstSheet(path, options, &fault);
    else if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        sheet = XlsSheetReader::readFirstSheet(path, options, &fault);
    else
        fault = QStringLiteral("it is not a workbook (.xlsx or .xls)");
    // `fault` holds either the reader's reason or the wording set above for an unknown kind of
    // file.
    if (!sheet)
        return fail(WorkbookError::unreadable(path, fault));
    return sheet;
}
