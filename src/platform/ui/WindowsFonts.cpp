/*
 * Maps Korean Windows font names to Nanum families in Qt's substitution table, and lists the
 * installed families under shortened names. The two functions share no state.
 */
#include "platform/ui/WindowsFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QString>

namespace WindowsFonts {

void installSubstitutes() {
    // The initializer of a function's static runs once, even when threads call together; its value
    // only serves to trigger it.
    static const bool installed = [] {
        const QString gothic = QStringLiteral("NanumGothic");
        const QString coding = QStringLiteral("NanumGothicCoding");
        const QString myeongjo = QStringLiteral("NanumMyeongjo");
        const struct {
            const char16_t* windows;
            const QString& standIn;
        } fonts[] = {{u"굴림", gothic},   {u"돋움", gothic},    {u"굴림체", coding},
                     {u"돋움체", coding}, {u"바탕", myeongjo},  {u"바탕체", myeongjo},
                     {u"궁서", myeongjo}, {u"궁서체", myeongjo}};
        for (const auto& font : fonts)
            QFont::insertSubstitution(QString::fromUtf16(font.windows), font.standIn);
        return true;
    }();
    Q_UNUSED(installed);
}

QStringList screenFonts() {
    // Matches a bracketed part only at the end of the name, with the blanks before it.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList names;
    for (QString family : QFontDatabase::families()) {
        family.remove(foundry);
        if (!family.isEmpty())
            names << family;
    }
    names.sort();
    // Families that differed only in the bracketed part are equal by now and become one entry.
    names.removeDuplicates();
    return names;
}

}  // namespace WindowsFonts
