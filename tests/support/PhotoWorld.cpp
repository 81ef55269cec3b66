#include "support/PhotoWorld.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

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
