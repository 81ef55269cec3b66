#include <QApplication>

#include "platform/AppExit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("카드 발급시스템"));
    if (AppExit::requested())
        return AppExit::code();
    return app.exec();
}
