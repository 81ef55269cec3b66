/*
 * Reads the first line of the password file as UTF-8, dropping its line end but keeping any other
 * blanks.
 */
#include "store/DatabasePassword.h"

#include <QFile>

#include "platform/Paths.h"

QString DatabasePassword::read() {
    QFile file(Paths::lookUp(Paths::programFolder(), QString::fromLatin1(FileName)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
