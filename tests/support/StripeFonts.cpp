/*
 * Gets two font files made by a Python script in a temporary folder and registers them with Qt.
 * Function-local statics hold the folder, the outcome and the reason, so the work runs on the
 * first call and later calls repeat that result, failure included.
 */
#include "support/StripeFonts.h"

#include <QFontDatabase>
#include <QTemporaryDir>

#include "support/DebianPython.h"

namespace StripeFonts {

bool install(QString* error) {
    static QTemporaryDir folder;
    static QString failure;
    static const bool installed = [] {
        const auto written = DebianPython::run(
            QStringLiteral("stripe_fonts.py"),
            {QStringLiteral("/usr/share/fonts/truetype/nanum/NanumGothic.ttf"), folder.path()}, {},
            &failure);
        if (!written)
            return false;
        // The script prints one font path per line; blank lines are dropped, so a trailing newline
        // does not count as a file.
        const QStringList files = QString::fromUtf8(*written).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& file : files) {
            if (QFontDatabase::addApplicationFont(file) < 0) {
                failure = QStringLiteral("cannot add %1").arg(file);
                return false;
            }
        }
        return files.size() == 2;
    }();
    if (error)
        *error = failure;
    return installed;
}

}  // namespace StripeFonts
