/*
 * Derives a photo's file name from the data box whose label equals the rule, adding the record
 * number where the rule needs it. An empty name without a message means there is simply no photo.
 */
#include "desk/PhotoFileName.h"

#include "platform/Codepage.h"

namespace {

const QString kAutoId = QStringLiteral("AUTO_ID");
const QString kKoreanName = QStringLiteral("한글명");

QString ruleMessage() {
    return QStringLiteral(
        "환경설정에서 사진파일명 이름선택이 잘못되었습니다.\n확인 후 다시 시도하세요");
}

QString refusedMessage() {
    return QStringLiteral(
        "사진파일명으로 쓸 수 없는 자료입니다.\n'/', '\\', 제어 문자 없이 255바이트까지 쓸 수 "
        "있습니다.");
}

}  // namespace

bool PhotoFileName::isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // Counted in UTF-8 bytes, not characters: a Hangul syllable takes three, so 85 of them fill
    // the limit.
    if (name.toUtf8().size() > MaxNameBytes)
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

PhotoName PhotoFileName::build(const PhotoNameInput& in) {
    if (trimBlanks(in.values[0]).isEmpty())
        return {};
    QString name;
    bool matched = false;
    for (int i = 0; i < 10 && !matched; ++i) {
        if (trimBlanks(in.names[i]) == in.rule) {
            name = trimBlanks(in.values[i]);
            matched = true;
        }
    }
    // A field labelled AUTO_ID wins over the number. For 한글명 the number follows the value: "AB",
    // 12 and "JPG" give "AB12.JPG".
    const bool needsNumber = (!matched && in.rule == kAutoId) || in.rule == kKoreanName;
    if (needsNumber) {
        // A record being entered has no number yet: the shown one belongs to someone else.
        if (in.adding)
            return {};
        if (!in.hasAutoId)
            return {{}, ruleMessage()};
        if (in.autoId == 0)
            return {};
        name += QString::number(in.autoId);
    }
    if (name.isEmpty())
        return {};
    name += u'.' + in.type;
    if (!isPlainFileName(name))
        return {{}, refusedMessage()};
    return {name, std::nullopt};
}
