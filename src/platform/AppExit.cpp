#include "platform/AppExit.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {
bool g_requested = false;
int g_code = 0;
}  // namespace

void AppExit::request(int code) {
    if (!g_requested)
        g_code = code;
    g_requested = true;
    if (QCoreApplication::instance())
        QCoreApplication::exit(g_code);
}

bool AppExit::requested() {
    return g_requested;
}

int AppExit::code() {
    return g_code;
}

void AppExit::reset() {
    // A request made while no event loop ran stays pending in Qt and would end every later
    // exec() at once; one pass of the application loop consumes it.
    if (g_requested && QCoreApplication::instance() && QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    g_requested = false;
    g_code = 0;
}
