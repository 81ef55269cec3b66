#include "platform/AppExit.h"

#include <QCoreApplication>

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
    g_requested = false;
    g_code = 0;
}
