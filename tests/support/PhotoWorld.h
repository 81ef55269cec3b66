#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

#include "support/RecordingPhotoDesk.h"
#include "support/TestEnv.h"

// A photo folder in a private world with scripted message boxes, the photo device of the
// settings, and a desk that shows the person whose photo is `photo`.
struct PhotoWorld {
    explicit PhotoWorld(const QString& photoName = QStringLiteral("hong.jpg"),
                        const QString& inputDevice = {});

    TestEnv env;
    BoxScript boxes;
    RecordingPhotoDesk desk;
    QString folder;  // the photo folder (ImagePath)
    QString photo;   // the photo path of the click

    QString inFolder(const QString& name) const { return folder + u'/' + name; }
    // The files of the photo folder, by name.
    QStringList files() const;
    // A file's format as its content says ("jpeg", "bmp", "gif"); empty when it is no picture.
    static QByteArray formatOf(const QString& path);
    static QByteArray bytesOf(const QString& path);
    static void writeBytes(const QString& path, const QByteArray& bytes);
};

// An image of one colour.
QImage filled(const QSize& size, const QColor& colour);
// True when every pixel is within `tolerance` of `colour` in each channel.
bool allNear(const QImage& image, const QColor& colour, int tolerance = 8);

// Acts once on the modal window of that object name as soon as it is up; stops with the timer.
std::unique_ptr<QTimer> onModal(const QString& objectName, std::function<void(QWidget*)> act);
