/*
 * Turns layout names into file names and paths in the Cards folder, and decides which names may be
 * used. The side of a file is told by its ending alone, so refusal() turns away names that would
 * make a front file look like a back one.
 */
#include "cardform/LayoutNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Codepage.h"
#include "platform/Paths.h"

namespace LayoutNames {

namespace {

const QString kFront = QStringLiteral(".cdf");
// It ends in kFront as well, so files() lists back sides too, and a test for a back side has to
// look for this longer ending.
const QString kBack = QStringLiteral("뒤.cdf");
constexpr int kLongestFileName = 255;  // bytes

bool hasRefusedCharacter(const QString& name) {
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|#").contains(c))
            return true;
    }
    return false;
}

}  // namespace

QString cardsFolder() {
    return Paths::inProgramFolder(QStringLiteral("Cards"));
}

QString pathOf(const QString& fileName) {
    return cardsFolder() + QLatin1Char('/') + fileName;
}

QString otherSide(const QString& fileName) {
    const QString name = trimBlanks(fileName);
    if (name.endsWith(kBack))
        return name.chopped(kBack.size()) + kFront;
    // Cuts four characters: "A.cdf" gives "A뒤.cdf". The branch above cuts five, so "A뒤.cdf" leads
    // back to "A.cdf".
    return name.chopped(qMin(name.size(), kFront.size())) + kBack;
}

bool isBackSide(const QString& fileName) {
    return trimBlanks(fileName).endsWith(kBack);
}

QStringList files() {
    const QDir cards(cardsFolder());
    return cards.entryList({QLatin1Char('*') + kFront}, QDir::Files | QDir::Hidden,
                           QDir::Name | QDir::IgnoreCase);
}

std::optional<AppError> remove(const QString& fileName) {
    const QString path = pathOf(fileName);
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return AppError::fileNotFound(path);
    if (!file.remove())
        return AppError{AppError::PermissionDenied,
                        QStringLiteral("Permission denied: %1 (%2)").arg(path, file.errorString())};
    return std::nullopt;
}

std::optional<QString> refusal(const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    if (hasRefusedCharacter(name) || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral(
            "카드폼명에는 / \\ : * ? \" < > | # 문자와 제어문자를 쓸 수 없고, \".\" 이나 \"..\" 은 "
            "카드폼명이 될 수 없습니다.");
    // Every reader takes a file ending in "뒤.cdf" for a back side.
    if (name.endsWith(QStringLiteral("뒤")))
        return QStringLiteral(
            "카드폼명은 \"뒤\"로 끝날 수 없습니다. 뒷면 디자인 파일의 이름과 "
            "구별되지 않습니다.");
    // The limit counts UTF-8 bytes and uses the longer back ending, which takes 7. That leaves 248
    // for the name, or 82 Hangul syllables of 3 bytes each.
    if ((name + kBack).toUtf8().size() > kLongestFileName)
        return QStringLiteral("카드폼명이 너무 깁니다.");
    return std::nullopt;
}

bool taken(const QString& name) {
    return !Paths::findInFolder(cardsFolder(), name + kFront).isEmpty();
}

}  // namespace LayoutNames
