#include "platform/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/Paths.h"

std::optional<RecordFile::ReadResult> RecordFile::readRecord(const QString& path, int length,
                                                             AppError* error) {
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = AppError::fileNotFound(path);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = AppError::fileAccess(path, file.errorString());
        return std::nullopt;
    }
    ReadResult result;
    result.fileSize = file.size();
    result.bytes = file.read(length);
    if (result.bytes.size() < length)
        result.bytes.append(QByteArray(length - result.bytes.size(), ' '));
    return result;
}

bool RecordFile::writeAtomically(const QString& path, const QByteArray& bytes, AppError* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = AppError::writeFailed(path, file.errorString());
        return false;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = AppError::writeFailed(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = AppError::writeFailed(path, file.errorString());
        return false;
    }
    Paths::makeOwnerOnly(path);
    const QFileInfo info(path);
    Paths::removeCaseVariants(info.absolutePath(), info.fileName());
    return true;
}
