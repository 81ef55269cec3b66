#pragma once

#include <QString>

class QProcess;

// The external capture program of the installation: started without arguments in its own
// folder, waited for, and its picture, left as the drop file beside it, taken over unchanged
// as the person's photo.
class CaptureModul {
  public:
    // C:\Vq\capture.exe and C:\Vq\image.jpg, mapped.
    static QString programPath();
    static QString dropFile();

    // Starts `command` (a program path, no arguments), waits until it has ended and copies
    // the drop file it left to `target`, a photo path; true when the picture arrived there.
    // A drop file from an earlier run is removed before the start. Every failure has shown its
    // message; the target is then as it was.
    static bool RunCaptureProgram(const QString& command, const QString& target);

    // Waits without a time-out until the process has ended. The program's windows repaint
    // meanwhile but take no input and cannot be closed.
    static void WaitForProcess(QProcess& process);
};
