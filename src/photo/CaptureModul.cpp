#include "photo/CaptureModul.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <optional>

#include "platform/Paths.h"
#include "platform/PhotoWriter.h"
#include "platform/SetAsideFile.h"
#include "platform/ui/Dialogs.h"

namespace {

// Keeps a window open while the capture program runs.
class CloseRefusal : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

bool isPresent(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The drop file from an earlier run; nothing when there is none or it is gone.
std::optional<AppError> removeStaleDrop(const QString& drop) {
    if (!isPresent(drop))
        return std::nullopt;
    QFile stale(drop);
    if (stale.remove())
        return std::nullopt;
    return AppError::fileAccess(drop, stale.errorString());
}

// Moves the drop file aside, copies it to the target and then removes it; a failure puts it
// back and leaves the target as it was.
std::optional<AppError> takeOver(const QString& drop, const QString& target) {
    const QString path = target.trimmed();
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir())
        return AppError::pathNotFound(folder);
    AppError error;
    const std::optional<SetAsideFile> taken = SetAsideFile::take(drop, &error);
    if (!taken)
        return error;
    std::optional<QByteArray> bytes;
    {
        QFile picture(taken->aside());
        if (picture.open(QIODevice::ReadOnly))
            bytes = picture.readAll();
        if (!bytes || picture.error() != QFileDevice::NoError) {
            error = AppError::fileAccess(drop, picture.errorString());
            bytes.reset();
        }
    }
    if (bytes)
        PhotoWriter::writeBytes(*bytes, folder, path, &error);
    if (error.number != 0) {
        taken->putBack();
        return error;
    }
    taken->discard();
    return std::nullopt;
}

}  // namespace

QString CaptureModul::programPath() {
    return Paths::mapWindowsPath(QStringLiteral("C:\\Vq\\capture.exe"));
}

QString CaptureModul::dropFile() {
    return Paths::mapWindowsPath(QStringLiteral("C:\\Vq\\image.jpg"));
}

bool CaptureModul::RunCaptureProgram(const QString& command, const QString& target) {
    const QString drop = dropFile();
    // A picture left from an earlier run would be filed as this person's.
    if (const std::optional<AppError> error = removeStaleDrop(drop)) {
        Dialogs::message(numberedText(*error, 1), MsgIcon::Critical);
        return false;
    }
    QProcess process;
    process.setProgram(command);
    process.setArguments({});
    process.setWorkingDirectory(QFileInfo(command).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) {
        Dialogs::message(QStringLiteral("Capture 프로그램이 정상적으로 실행되지 않았습니다."));
        return false;
    }
    WaitForProcess(process);
    if (!isPresent(drop)) {
        Dialogs::message(QStringLiteral("캡쳐 작업이 취소되었습니다."), MsgIcon::Critical);
        return false;
    }
    if (const std::optional<AppError> error = takeOver(drop, target)) {
        Dialogs::message(numberedText(*error, 1), MsgIcon::Critical);
        return false;
    }
    return true;
}

void CaptureModul::WaitForProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    CloseRefusal refusal;
    QList<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isEnabled())
            continue;
        window->setEnabled(false);
        window->installEventFilter(&refusal);
        disabled << window;
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The end is reported through the event loop, so it cannot slip in before exec().
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    for (const QPointer<QWidget>& window : disabled) {
        if (!window)
            continue;
        window->removeEventFilter(&refusal);
        window->setEnabled(true);
    }
}
