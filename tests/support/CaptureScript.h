#pragma once

#include <QByteArray>
#include <QString>

// The installation's external capture program, played by a /bin/sh script that a test writes
// at the program's place (it runs in its own folder, where it leaves image.jpg).
namespace CaptureScript {

// Writes "#!/bin/sh" and `body` at the program's path; executable unless told otherwise.
void install(const QByteArray& body, bool executable = true);
// A small real JPEG, its bytes.
QByteArray jpegBytes(int seed = 0);

}  // namespace CaptureScript
