/*
 * Builds numbered errors for file failures and joins number and description into the texts of the
 * error boxes.
 */
#include "platform/AppError.h"

AppError AppError::fileNotFound(const QString& path) {
    return {FileNotFound, QStringLiteral("File not found: %1").arg(path)};
}

AppError AppError::pathNotFound(const QString& path) {
    return {PathNotFound, QStringLiteral("Path not found: %1").arg(path)};
}

AppError AppError::fileAccess(const QString& path, const QString& reason) {
    // Both values go into one arg() call: a path that itself contains "%2" stays as it is, where
    // chained calls would put the reason into it.
    return {PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(path, reason)};
}

AppError AppError::writeFailed(const QString& path, const QString& reason) {
    return {DeviceIo, QStringLiteral("Cannot write %1 (%2)").arg(path, reason)};
}

QString errorBoxText(const AppError& error) {
    return numberedText(error, 6);
}

QString numberedText(const AppError& error, int blanks) {
    return QString::number(error.number) + QString(blanks, u' ') + error.description;
}

// Error 76 in step "Init" gives "76 Path not found: ... (Init)".
QString stepErrorText(const AppError& error, const QString& stepName) {
    return QString::number(error.number) + u' ' + error.description + QStringLiteral(" (") +
           stepName + u')';
}
