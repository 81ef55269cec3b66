/*
 * Turns a layout file into decoded text lines: the folder is checked first, the bytes are fetched
 * by name from it, then cut at line ends and decoded piece by piece. A failure at any step ends
 * the read with no lines.
 */
#include "cardform/CardFormFile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Codepage.h"
#include "platform/RecordFile.h"

QStringList CardFormFile::splitLines(const QByteArray& bytes) {
    // CR and LF never occur inside a CP949 character, so the bytes split safely.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(Cp949::decode(bytes.mid(start, i - start)));
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without an ending still counts, but an ending at the very end adds no empty
    // line: "A\r\nB" and "A\r\nB\r\n" both give two.
    if (start < bytes.size())
        lines.append(Cp949::decode(bytes.mid(start)));
    return lines;
}

std::optional<QStringList> CardFormFile::readLines(const QString& path, AppError* error) {
    const QString trimmed = trimBlanks(path);
    const QFileInfo info(trimmed);
    if (!QDir(info.absolutePath()).exists()) {
        if (error)
            *error = AppError::pathNotFound(trimmed);
        return std::nullopt;
    }
    const auto bytes = RecordFile::readFound(info.absolutePath(), info.fileName(), error);
    if (!bytes)
        return std::nullopt;
    QStringList lines = splitLines(*bytes);
    // Only zero bytes get here; a lone line end gives one empty line.
    if (lines.isEmpty()) {
        if (error)
            *error = {AppError::PastEndOfFile,
                      QStringLiteral("Input past end of file: %1").arg(trimmed)};
        return std::nullopt;
    }
    return lines;
}
