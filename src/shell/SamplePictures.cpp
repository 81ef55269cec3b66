#include "shell/SamplePictures.h"

#include <QFile>

#include "platform/Paths.h"
#include "platform/RecordFile.h"

static void initShellResources() {
    Q_INIT_RESOURCE(shell);
}

std::optional<AppError> SamplePictures::install() {
    initShellResources();
    const QString folder = Paths::programFolder();
    // As before: a present sample.jpg means nothing is copied, staticpic.jpg or not.
    if (!Paths::findInFolder(folder, QStringLiteral("sample.jpg")).isEmpty())
        return std::nullopt;
    Paths::ensureFolder(folder);
    for (const char* name : {"sample.jpg", "staticpic.jpg"}) {
        // A picture of that name in any letter case is the operator's own: never replaced.
        if (!Paths::findInFolder(folder, QLatin1String(name)).isEmpty())
            continue;
        QFile source(QStringLiteral(":/shell/") + QLatin1String(name));
        if (!source.open(QIODevice::ReadOnly))
            return AppError::fileNotFound(source.fileName());
        AppError error;
        if (!RecordFile::writeAtomically(Paths::inProgramFolder(QLatin1String(name)),
                                         source.readAll(), &error))
            return error;
    }
    return std::nullopt;
}
