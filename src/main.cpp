#include <QApplication>

#include "platform/AppExit.h"
#include "platform/DesktopSetup.h"
#include "platform/Dialogs.h"
#include "shell/AppWiring.h"
#include "shell/SamplePictures.h"
#include "shell/frmSplash.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DesktopSetup::install(QStringLiteral("카드 발급시스템"));
    // The program ends where its windows say so, not when a dialog happens to be the last
    // window to close.
    QApplication::setQuitOnLastWindowClosed(false);
    wireApplication();

    if (const auto error = SamplePictures::install())
        Dialogs::message(errorBoxText(*error));

    frmSplash splash;
    splash.Form_Load();
    splash.show();
    if (AppExit::requested())
        return AppExit::code();
    const int code = app.exec();
    return AppExit::requested() ? AppExit::code() : code;
}
