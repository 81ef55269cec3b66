/*
 * Supplies the rows of a table of layout item lines, together with what is needed to run one.
 * Small builders put a box of four #-separated fields into a picture, text, photo or barcode line,
 * and addRows pairs such lines with the object they name and whether it gets built. For a fetched
 * row, applyPreset sets the sizes a short line falls back on, and layout wraps the line in a
 * complete card side.
 */
#include "support/BoxRows.h"

#include <QtTest>

#include <limits>

#include "cardform/CardSide.h"
#include "store/SharedState.h"

namespace {

QString box(const QString& left, const QString& top, const QString& width, const QString& height) {
    return left + u'#' + top + u'#' + width + u'#' + height;
}

// The %1 stays in the line as a marker until layout puts the picture's path there.
QString picture(const QString& boxFields) {
    return "IMAGE#IMAGE2#" + boxFields + "#%1";
}
QString text(const QString& boxFields) {
    return "STATIC#LABEL2#0#" + boxFields + "#NanumGothic#10#0#0#16777215#BOX";
}
QString photo(const QString& boxFields) {
    return "PHOTO#PHOTO#" + boxFields;
}
QString barcode(const QString& boxFields) {
    return "BARCODE#7#" + boxFields + "#0#DATA1#DATA1##16777215#CARD1234##0";
}

}  // namespace

// Declares the columns and adds the rows, so it is meant to be called from a test's _data slot.
void BoxRows::addRows(Which which) {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("object");
    QTest::addColumn<float>("preset");
    QTest::addColumn<bool>("built");
    // For Which::Unbuilt the rows with built true are left out. The preset comes last so that
    // lines with a full box can omit it and get 0.
    const auto row = [which](const char* name, const QString& line, const char* object, bool built,
                             float preset = 0) {
        if (which == Which::All || !built)
            QTest::newRow(name) << line << QString::fromLatin1(object) << preset << built;
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    row("huge: text 99999999999 wide", text(box("0", "0", "99999999999", "200")), "LABEL2", false);
    row("huge: picture 30,000,000 wide", picture(box("0", "0", "30000000", "800")), "IMAGE2",
        false);
    row("huge: barcode 3,000,000 wide, 5 high", barcode(box("0", "0", "3000000", "5")), "BARCODE",
        false);
    row("huge: barcode 30,000,000 wide", barcode(box("0", "0", "30000000", "435")), "BARCODE",
        false);
    // The barcode's bounds are tighter than the 16-bit ones: 4881 fails here as a width and as a
    // distance above the top, while the row with 4880 in all four fields is built.
    row("beyond the page: barcode 4881 wide", barcode(box("0", "0", "4881", "435")), "BARCODE",
        false);
    row("beyond the page: barcode at left 5000", barcode(box("5000", "0", "2700", "435")),
        "BARCODE", false);
    row("beyond the page: barcode at top -4881", barcode(box("0", "-4881", "2700", "435")),
        "BARCODE", false);
    // The width is ordinary, so the height below 1 alone keeps the text from being built; the 1 by
    // 1 row further down is the smallest accepted.
    row("tiny: text .5 high", text(box("0", "0", "1200", ".5")), "LABEL2", false);
    row("tiny: barcode .001 wide", barcode(box("0", "0", ".001", "435")), "BARCODE", false);
    row("negative: photo width", photo(box("0", "0", "-1000", "1100")), "PHOTO", false);
    row("negative: picture height", picture(box("0", "0", "1000", "-1")), "IMAGE2", false);
    row("zero: text width", text(box("0", "0", "0", "200")), "LABEL2", false);
    row("zero: photo height", photo(box("0", "0", "1000", "0")), "PHOTO", false);
    row("zero: barcode height", barcode(box("0", "0", "2700", "0")), "BARCODE", false);
    // One step outside the signed 16-bit range of -32768 to 32767, tried for a left, a top and a
    // width.
    row("beyond 16 bits: picture left", picture(box("32768", "0", "1000", "800")), "IMAGE2", false);
    row("beyond 16 bits: text top", text(box("0", "-32769", "1200", "200")), "LABEL2", false);
    row("beyond 16 bits: photo width", photo(box("0", "0", "32768", "1100")), "PHOTO", false);
    // These lines stop after left and top, so the width and height come from the preset, which is
    // how a value that is not finite gets in.
    row("not finite: text", "STATIC#LABEL2#0#0#0#", "LABEL2", false, nan);
    row("not finite: photo", "PHOTO#PHOTO#0#0#", "PHOTO", false, inf);
    row("not finite: barcode", "BARCODE#7#0#0#", "BARCODE", false, nan);

    // Position and size are both at their limits, yet the right edge is only -32768 + 32767 = -1.
    row("edges of 16 bits: picture", picture(box("-32768", "-32768", "32767", "32767")), "IMAGE2",
        true);
    row("smallest: text 1 by 1", text(box("0", "0", "1", "1")), "LABEL2", true);
    row("the page: barcode 4880 by 4880 at -4880", barcode(box("-4880", "-4880", "4880", "4880")),
        "BARCODE", true);
    // The same line as the photo row with the infinite preset; only the preset differs, so being
    // short is not in itself a reason to fail.
    row("short line: photo of the preset size", "PHOTO#PHOTO#0#0#", "PHOTO", true, 1000);
}

void BoxRows::applyPreset(float preset, CurrentObject& object, CardBarcode& barcode) {
    // NaN compares unequal to 0, so the rows that are not finite pass this check and do set the
    // sizes.
    if (preset == 0)
        return;
    object.ObjWidth = object.ObjHeight = preset;
    object.ObjForeColor = object.ObjBackColor = QStringLiteral("0");
    barcode.box.width = barcode.box.height = preset;
}

QStringList BoxRows::layout(const QString& rowLine, const QString& picturePath) {
    // The row's line follows the head line directly, because an item before it would leave its own
    // size behind and hide the preset. In the picture line the path is appended after the arg
    // calls, so a percent sign in it is not taken for a placeholder.
    return {u"1#세로#N##"_qs, QString(rowLine).replace("%1", picturePath),
            QStringLiteral("IMAGE#IMAGE1#%1#%2#%3#%4#")
                    .arg(PictureLeft)
                    .arg(PictureTop)
                    .arg(PictureWidth)
                    .arg(PictureHeight) +
                picturePath,
            "STATIC#LABEL1#0#200#1700#2600#500#NanumGothic#16#1#0#16777215#TEXT"};
}
