#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The installation's external capture program, played by a /bin/sh script that a test writes
// at the program's place (it runs in its own folder, where it leaves image.jpg).
namespace CaptureScript {

// Writes "#!/bin/sh" and `body` at the program's path; executable unless told otherwise.
void install(const QByteArray& body, bool executable = true);
// A small real JPEG, its bytes.
QByteArray jpegBytes(int seed = 0);

// Script lines that mark the program as running and then wait for the test's release (for
// 30 s at most, so that a caller which holds the events fails instead of hanging).
QByteArray holdUntilReleased(const QString& folder);
// The mark that the held lines are running, and the release the test gives them.
QString runningMark(const QString& folder);
QString release(const QString& folder);

// Runs `whileHeld` from the event loop once the held lines of `folder` run, then releases
// them: what the caller does while the program runs is seen on any machine.
class Holder : public QObject {
  public:
    Holder(const QString& folder, std::function<void()> whileHeld);
    bool ran() const { return ran_; }

  private:
    QString folder_;
    std::function<void()> whileHeld_;
    QTimer poll_;
    bool ran_ = false;
};

}  // namespace CaptureScript
