/*
 * Places a photo folder under the test's private root, points the shared settings and the desk at
 * one photo path in it, and adds helpers for files, one-colour images and modal windows. The photo
 * itself is not created, so a test that needs it writes it first. onModal() acts from within the
 * event loop of the modal window, so it has to be set up before the call that blocks.
 */
#include "support/PhotoWorld.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QWidget>

#include "store/SharedState.h"

PhotoWorld::PhotoWorld(const QString& photoName, const QString& inputDevice) {
    folder = env.root() + QStringLiteral("/photos");
    QDir().mkpath(folder);
    photo = inFolder(photoName);
    shared().ImagePath = folder;
    shared().PhotoPath = photo;
    shared().InputDevice = inputDevice;
    desk.photoPath = photo;
}

QStringList PhotoWorld::files() const {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray PhotoWorld::formatOf(const QString& path) {
    QByteArray bytes = bytesOf(path);
    QBuffer buffer(&bytes);
    // The reader gets bare bytes without a file name, so a misleading extension cannot influence
    // the answer.
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

QByteArray PhotoWorld::bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PhotoWorld::writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QImage filled(const QSize& size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool allNear(const QImage& image, const QColor& colour, int tolerance) {
    // A null image has no pixels and would pass the loops below unchecked.
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) > tolerance ||
                qAbs(c.green() - colour.green()) > tolerance ||
                qAbs(c.blue() - colour.blue()) > tolerance)
                return false;
        }
    }
    return true;
}

std::unique_ptr<QTimer> onModal(const QString& objectName, std::function<void(QWidget*)> act) {
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    // The lambda holds the bare pointer, since the caller owns the timer; destroying the timer
    // ends the connection as well.
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != objectName)
            return;
        // Stopped before acting, because the action may run an event loop of its own, in which
        // further ticks would call it again.
        timer->stop();
        act(modal);
    });
    poll->start(5);
    return poll;
}
