#include <QApplication>

#include <cstdio>

#include "platform/AppExit.h"
#include "platform/ui/DesktopSetup.h"
#include "platform/ui/Dialogs.h"
#include "shell/AppWiring.h"
#include "shell/SamplePictures.h"
#include "shell/frmSplash.h"
#include "store/ServerTables.h"

namespace {

// "carddesk --server-tables": the statements that make the two tables on a database server
// for the data design this installation holds, so that a site's server matches it exactly.
int printServerTables(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    AppError error;
    const std::optional<QString> script = ServerTables::storedDesignScript(&error);
    if (!script) {
        const QString text = QStringLiteral("carddesk: no data design to print (") +
                             QString::number(error.number) + u' ' + error.description + u')';
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return 1;
    }
    std::fputs(script->toUtf8().constData(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--server-tables") == 0)
        return printServerTables(argc, argv);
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
