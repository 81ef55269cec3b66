/*
 * Tests reading card layouts from the bytes of a file up to the objects of a card side. Most tests
 * are tables of rows: a _data slot lists the inputs and expected results, and the slot of the same
 * name runs once per row. The reader tests pass lines to CardFormReader with a Recorder as handler
 * and then look at the shared header, the current object and the barcode. The builder tests run
 * the same kinds of lines through CardSideBuilder and look at the slots filled and the errors
 * kept. Each run makes its own SharedState, so values carry over between the lines of a row but
 * not between rows.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include <functional>

#include "cardform/CardFormFile.h"
#include "cardform/CardFormReader.h"
#include "cardform/CardSideBuilder.h"
#include "store/SharedState.h"
#include "support/BoxRows.h"
#include "support/TestEnv.h"

namespace {

// A handler that notes the kinds of the lines handed on, with "+" when the line's last field
// was taken, and keeps the barcode as the lines set it.
class Recorder : public CardFormHandler {
  public:
    // Returns what the last barcode line left, so a short barcode line can start from older
    // values. A fresh CardBarcode here would break the rows that expect a direction or height to
    // survive.
    CardBarcode barcodeBefore() const override { return barcode; }
    void item(const CardFormItem& item) override {
        seen << CardFormReader::kindWord(item.kind) + (item.complete ? "+" : "");
        // The item's value is a variant, so the barcode changes on barcode items alone; a photo or
        // text between two barcode lines leaves it as it was.
        if (const auto* read = std::get_if<CardBarcode>(&item.value))
            barcode = *read;
    }

    QStringList seen;
    CardBarcode barcode;
};

// The values a reader fills, by name, as text.
QString valueOf(const SharedState& state, const CardFormReader& reader, const CardBarcode& b,
                const QString& name) {
    const LayoutHeader& h = state.layout;
    const CurrentObject& o = state.object;
    // Ten significant digits keep the colour 16777215 in plain digits; the default six would print
    // 1.67772e+07 and fail the comparison.
    auto number = [](double v) { return QString::number(v, 'g', 10); };
    // The lambdas hold references to the arguments and locals. That works because the map is used
    // and dropped before the function returns, and just the one asked for is called.
    const QMap<QString, std::function<QString()>> values = {
        {"CardSides", [&] { return h.CardSides; }},
        {"CardDirection", [&] { return h.CardDirection; }},
        {"MsEncode", [&] { return h.MsEncode; }},
        {"MsField", [&] { return h.MsField; }},
        {"BarField", [&] { return h.BarField; }},
        {"BarFormula", [&] { return h.BarFormula; }},
        {"BarString", [&] { return h.BarString; }},
        {"ObjKind", [&] { return o.ObjKind; }},
        {"ObjName", [&] { return o.ObjName; }},
        {"ObjLeft", [&] { return number(o.ObjLeft); }},
        {"ObjTop", [&] { return number(o.ObjTop); }},
        {"ObjWidth", [&] { return number(o.ObjWidth); }},
        {"ObjHeight", [&] { return number(o.ObjHeight); }},
        {"ObjField", [&] { return o.ObjField; }},
        {"ObjAlign", [&] { return o.ObjAlign; }},
        {"ObjFontName", [&] { return o.ObjFontName; }},
        {"ObjFontSize", [&] { return number(o.ObjFontSize); }},
        {"ObjFontStyle", [&] { return number(o.ObjFontStyle); }},
        {"ObjForeColor", [&] { return o.ObjForeColor; }},
        {"ObjBackColor", [&] { return o.ObjBackColor; }},
        {"ObjCaption", [&] { return reader.objCaption(); }},
        {"ObjPicPath", [&] { return reader.objPicPath(); }},
        {"symbology", [&] { return number(b.symbology); }},
        {"barLeft", [&] { return number(b.box.left); }},
        {"barWidth", [&] { return number(b.box.width); }},
        {"dot", [&] { return number(b.dot); }},
        {"barBack", [&] { return number(b.backColor); }},
        {"sample", [&] { return b.sample; }},
        {"printedWidth", [&] { return b.printedWidth; }},
        {"printedHeight", [&] { return b.printedHeight; }},
        {"direction", [&] { return number(b.direction); }},
    };
    // A misspelt name in a row yields "<unknown ...>", so the row fails instead of passing
    // unnoticed.
    return values.contains(name) ? values[name]() : QStringLiteral("<unknown %1>").arg(name);
}

// A head line of one side, direction 가로, stripe flag N and an empty stripe field. The last #
// matters: a head field counts once a # closes it.
const QString head = u"1#가로#N##"_qs;
// In order after the kind: symbology, left, top, width, height, dot, data field, formula, string,
// back colour, sample, printed width, printed height and direction. That is 14 fields, the last
// without a closing #.
const QString fullBarcode =
    "BARCODE#3#100#200#2700#435#2#DATA1#DATA1+" + u"차수"_qs + "#K#16777215#1234567890#2700#435#1";

}  // namespace

class TestCardFormReader : public QObject {
    Q_OBJECT
  private slots:
    // Each row reads one file's lines into a state that holds an earlier layout's header.
    // `items` lists the kinds of the lines used, with "+" when the line's last field was taken.
    void readingCases_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("expected");  // "name=value"

        // The second line stops after the width, so the height stays 4 from the line before and
        // the item carries no "+".
        QTest::newRow("short line keeps the values of the line before")
            << QStringList{head, "PHOTO#PHOTO#1#2#3#4", "PHOTO#PHOTO#10#20#30"} << "PHOTO+ PHOTO"
            << QStringList{"ObjLeft=10", "ObjTop=20", "ObjWidth=3", "ObjHeight=4"};
        // A fifth number changes none of the four values, but the line no longer counts as
        // complete, hence "PHOTO" without "+".
        QTest::newRow("extra fields are ignored")
            << QStringList{head, "PHOTO#PHOTO#10#20#30#40#50"} << "PHOTO"
            << QStringList{"ObjLeft=10", "ObjTop=20", "ObjWidth=30", "ObjHeight=40"};
        QTest::newRow("empty, blank and #-less lines are skipped")
            << QStringList{head,     "",          "   ", "PHOTO",
                           "PHOTO#", "PHOTO#   ", "#",   "PHOTO#PHOTO#5#6#7#8"}
            << "PHOTO+" << QStringList{"ObjKind=PHOTO", "ObjLeft=5", "ObjHeight=8"};
        // ObjKind ends as "Photo" although no item was handed on: the kind is stored before it is
        // matched, while the name and box stay at their starting values.
        QTest::newRow("unknown and lower-case kinds are skipped")
            << QStringList{head, "TEXT#LABEL1#0", "photo#PHOTO#9#9#9#9", "Photo#PHOTO#9#9#9#9"}
            << "" << QStringList{"ObjName=", "ObjLeft=0", "ObjKind=Photo"};
        QTest::newRow("a skipped line between objects")
            << QStringList{head, "PHOTO#PHOTO#1#2#3#4", "junk", "BACKGROUND#BACKGROUND#/a.jpg"}
            << "PHOTO+ BACKGROUND+"
            << QStringList{"ObjName=BACKGROUND", "ObjPicPath=/a.jpg", "ObjLeft=1"};
        QTest::newRow("head line taken, fields trimmed, extras ignored")
            << QStringList{u"2# 세로 #Y#DATA1#extra#tail"_qs} << ""
            << QStringList{"CardSides=2", u"CardDirection=세로"_qs, "MsEncode=Y", "MsField=DATA1"};
        // 가로 has no # after it, so the direction keeps 세로 from the earlier header while the side
        // count is already replaced.
        QTest::newRow("head line without its last # sets what it reaches")
            << QStringList{u"2#가로"_qs} << ""
            << QStringList{"CardSides=2", u"CardDirection=세로"_qs, "MsField=OLD"};
        // A refused head line leaves the whole earlier header in place, and the object lines after
        // it are still read.
        QTest::newRow("head line starting with 0 is not taken")
            << QStringList{u"0#가로#Y#DATA1#"_qs, "PHOTO#PHOTO#1#2#3#4"} << "PHOTO+"
            << QStringList{"CardSides=1", u"CardDirection=세로"_qs, "MsEncode=N", "MsField=OLD",
                           "ObjLeft=1"};
        QTest::newRow("head line starting with a blank is not taken")
            << QStringList{u" 2#가로#Y#DATA1#"_qs} << ""
            << QStringList{"CardSides=1", "MsField=OLD"};
        QTest::newRow("an empty first line is not taken, nor read as an object")
            << QStringList{"", "PHOTO#PHOTO#1#2#3#4"} << "PHOTO+"
            << QStringList{"CardSides=1", "ObjLeft=1"};
        // The first line is spent on the head even when it looks like a photo, so ObjLeft stays 0.
        // The background line shows that an empty last field still completes a line.
        QTest::newRow("the first line is never an object")
            << QStringList{"PHOTO#PHOTO#7#7#7#7", "BACKGROUND#BACKGROUND#"} << "BACKGROUND+"
            << QStringList{"ObjLeft=0", "CardSides=1", "ObjPicPath="};
        // The VARIABLE line leaves DATA1 in ObjField; STATIC has no data field and must clear it,
        // or the fixed text would seem bound to data. The caption "ab#cd" ends at the #, which
        // leaves a field over and so no "+".
        QTest::newRow("STATIC empties the data field; a # cuts the caption")
            << QStringList{head, u"VARIABLE#LABEL1#DATA1#0#0#0#1200#200#굴림체#10#0#0#0#이름"_qs,
                           u"STATIC#LABEL2#1#0#0#100#100#굴림#9#1#0#0#ab#cd"_qs}
            << "VARIABLE+ STATIC"
            << QStringList{"ObjField=",  "ObjName=LABEL2",       "ObjCaption=ab",
                           "ObjAlign=1", u"ObjFontName=굴림"_qs, "ObjFontStyle=1"};
        QTest::newRow("a caption keeps leading blanks and loses trailing ones")
            << QStringList{head, "STATIC#LABEL1#0#0#0#1#1#F#9#0#0#0#  ab  "} << "STATIC+"
            << QStringList{"ObjCaption=  ab"};
        QTest::newRow("names, colours and fonts are taken unchanged")
            << QStringList{head, "VARIABLE# LABEL1 # DATA1 #0#0#0#1#1# Nanum #9#0# 255 #-5#c"}
            << "VARIABLE+"
            << QStringList{"ObjName= LABEL1 ", "ObjField= DATA1 ", "ObjFontName= Nanum ",
                           "ObjForeColor= 255 ", "ObjBackColor=-5"};
        // Text without a leading number reads as 0, " 12.5x" as 12.5 and ".5 " as 0.5; none of
        // them stops the line.
        QTest::newRow("numbers are read leniently")
            << QStringList{head, "PHOTO#PHOTO#abc# 12.5x#-3#.5 "} << "PHOTO+"
            << QStringList{"ObjLeft=0", "ObjTop=12.5", "ObjWidth=-3", "ObjHeight=0.5"};
        // The alignment is read as a number and written back as text, so "1.50" becomes "1.5".
        // Style 2.5 gives 2, which rounding half to even would give as well; the rows with 3.5 and
        // 1.7 rule rounding out.
        QTest::newRow("alignment as its number's text, style floored")
            << QStringList{head, "STATIC#LABEL1#1.50#0#0#1#1#F#9.5#2.5#0#0#c"} << "STATIC+"
            << QStringList{"ObjAlign=1.5", "ObjFontSize=9.5", "ObjFontStyle=2"};
        QTest::newRow("alignment that is no number")
            << QStringList{head, "STATIC#LABEL1#x#0#0#1#1#F#9#3.5#0#0#c"} << "STATIC+"
            << QStringList{"ObjAlign=0", "ObjFontStyle=3"};
        QTest::newRow("a style of 1.7 is bold")
            << QStringList{head, "STATIC#LABEL1#0#0#0#1#1#F#9#1.7#0#0#c"} << "STATIC+"
            << QStringList{"ObjFontStyle=1"};
        // Cutting off the fraction would turn -0.5 into 0; the expected -1 shows that the style
        // goes down to the next whole number.
        QTest::newRow("a style below a whole number goes down")
            << QStringList{head, "STATIC#LABEL1#0#0#0#1#1#F#9#-0.5#0#0#c"} << "STATIC+"
            << QStringList{"ObjFontStyle=-1"};
        QTest::newRow("picture path trimmed")
            << QStringList{head, "IMAGE#IMAGE2#1#2#3#4#  /p/a b.png  "} << "IMAGE+"
            << QStringList{"ObjName=IMAGE2", "ObjPicPath=/p/a b.png"};
        QTest::newRow("barcode line fills the barcode and the shared data")
            << QStringList{head, fullBarcode} << "BARCODE+"
            << QStringList{"symbology=3",       "barLeft=100",
                           "barWidth=2700",     "dot=2",
                           "BarField=DATA1",    "BarString=K",
                           "barBack=16777215",  "sample=1234567890",
                           "printedWidth=2700", "printedHeight=435",
                           "direction=1",       "BarFormula=DATA1+" + u"차수"_qs};
        // The line ends on 20, in the place of the printed height with no # after it. The row
        // expects that 20 not to be taken: the height stays 435 and the direction 1, both from the
        // full line before.
        QTest::newRow("barcode one field short keeps its direction")
            << QStringList{head, fullBarcode, "BARCODE#5#0#0#100#100#1#DATA2#DATA2#S#255#ABC#10#20"}
            << "BARCODE+ BARCODE"
            << QStringList{"symbology=5",       "sample=ABC",  "printedWidth=10",
                           "printedHeight=435", "direction=1", "BarField=DATA2"};
        // The two empty fields after ABC are taken as empty width and height, and 7 as the
        // direction. The # after the 7 opens one more field, which costs the line its "+".
        QTest::newRow("barcode with one # too many takes its direction, not complete")
            << QStringList{head, "BARCODE#5#0#0#100#100#1#F#F#S#255#ABC###7#"} << "BARCODE"
            << QStringList{"direction=7", "printedWidth=", "printedHeight="};
        // The sample "12#34" splits in two: 34 becomes the width, 2700 the height and 435 the
        // direction, and the last 0 is left over.
        QTest::newRow("a # in the barcode sample shifts the later fields")
            << QStringList{head, fullBarcode, "BARCODE#3#0#0#100#100#1#F#F#S#255#12#34#2700#435#0"}
            << "BARCODE+ BARCODE"
            << QStringList{"sample=12", "printedWidth=34", "printedHeight=2700", "direction=435"};
    }
    void readingCases() {
        QFETCH(QStringList, lines);
        QFETCH(QString, items);
        QFETCH(QStringList, expected);

        // The earlier header differs from what the rows' head lines set, so a value such as "OLD"
        // shows that a field was left alone.
        SharedState state;
        state.layout.CardSides = "1";
        state.layout.CardDirection = u"세로"_qs;
        state.layout.MsEncode = "N";
        state.layout.MsField = "OLD";
        CardFormReader reader(state.layout, state.object);
        Recorder recorder;
        reader.read(lines, recorder);

        QCOMPARE(recorder.seen.join(u' '), items);
        for (const QString& pair : expected) {
            // The name ends at the first "=", so a value may contain that sign. Comparing the
            // whole "name=value" text makes a failure say which value was wrong.
            const QString name = pair.section(u'=', 0, 0);
            QCOMPARE(name + u'=' + valueOf(state, reader, recorder.barcode, name), pair);
        }
    }

    // readHead returns how many fields were closed by a #, or 0 for a line it does not take. An
    // empty stripe field still counts, so "1#세로#N##" gives 4, and a side count of 3 is refused.
    void headFieldsCount_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("fields");
        QTest::newRow("all four") << u"2#가로#Y#DATA3#"_qs << 4;
        QTest::newRow("empty stripe field") << u"1#세로#N##"_qs << 4;
        QTest::newRow("two") << u"1#가로#"_qs << 2;
        QTest::newRow("trailing blanks") << u"1#가로#Y#D#   "_qs << 4;
        QTest::newRow("not taken") << u"3#가로#Y#D#"_qs << 0;
        QTest::newRow("no #") << "1" << 0;
    }
    void headFieldsCount() {
        QFETCH(QString, line);
        QFETCH(int, fields);
        SharedState state;
        CardFormReader reader(state.layout, state.object);
        QCOMPARE(reader.readHead(line), fields);
    }

    // A print job takes the head line up to the first comma, without the blanks at its ends:
    // "2#가,로#Y#" leaves "2#가".
    void printHeadLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("headLine");
        QTest::newRow("whole line") << u"2#가로#Y#DATA3#"_qs << u"2#가로#Y#DATA3#"_qs;
        QTest::newRow("up to a comma") << u"2#가,로#Y#"_qs << u"2#가"_qs;
        QTest::newRow("blanks removed") << u" 1#세로#N## "_qs << u"1#세로#N##"_qs;
    }
    void printHeadLine() {
        QFETCH(QString, line);
        QFETCH(QString, headLine);
        QCOMPARE(CardFormReader::printHeadLine(line), headLine);
    }

    void builderCases_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("test");       // 0 exact, 1 lenient
        QTest::addColumn<QString>("built");  // slots that hold an object afterwards
        QTest::addColumn<QList<int>>("errors");

        // The rest of a valid text line from the alignment on, so a row needs to give just the
        // kind and the name.
        const QString text = "#0#0#0#1200#200#F#10#0#0#0#T";
        // Names count from 1 and slots from 0: IMAGE10 fills picture slot 9 and LABEL30 text slot
        // 29, the last of each.
        QTest::newRow("last slots")
            << QStringList{head, "IMAGE#IMAGE10#1#1#1#1#/p.png", "STATIC#LABEL30" + text} << 0
            << "I9 L29" << QList<int>{};
        QTest::newRow("slot numbers outside the slots build nothing")
            << QStringList{head, "IMAGE#IMAGE11#1#1#1#1#/p.png", "STATIC#LABEL31" + text,
                           "STATIC#LABEL0" + text}
            << 0 << "" << QList<int>{9, 9, 9};
        // Both colours must be numbers. The first line fails on the back colour "white", the
        // second on an empty fore colour; each gives error 13, and LABEL3 is still built in slot
        // 2.
        QTest::newRow("a colour that is no number builds no text")
            << QStringList{head, "STATIC#LABEL1#0#0#0#1#1#F#10#0#0#white#T",
                           "STATIC#LABEL2#0#0#0#1#1#F#10#0##0#T", "STATIC#LABEL3" + text}
            << 0 << "L2" << QList<int>{13, 13};
        // Under the exact test a name in the wrong case or with a leading blank is passed over
        // without an error. This differs from a slot number out of range, which is reported.
        QTest::newRow("exact names: upper case, untrimmed")
            << QStringList{head, "STATIC#label1" + text, "STATIC# LABEL2" + text,
                           "PHOTO#Photo#1#1#1#1", "STATIC#LABEL3" + text}
            << 0 << "L2" << QList<int>{};
        QTest::newRow("lenient names: trimmed, any case")
            << QStringList{head, "STATIC#label1" + text, "STATIC# LABEL2" + text,
                           "PHOTO#Photo#1#1#1#1"}
            << 1 << "L0 L1 P" << QList<int>{};
        QTest::newRow("background, barcode and photo")
            << QStringList{head, "BACKGROUND#BACKGROUND#/bg.png", fullBarcode,
                           "PHOTO#PHOTO#0#0#1000#1100"}
            << 0 << "G B P" << QList<int>{};
    }
    void builderCases() {
        QFETCH(QStringList, lines);
        QFETCH(int, test);
        QFETCH(QString, built);
        QFETCH(QList<int>, errors);
        SharedState state;
        const auto result = CardSideBuilder::read(
            lines, state.layout, state.object, {},
            test == 0 ? CardFormReader::NameTest::Exact : CardFormReader::NameTest::Lenient);
        // The objects are listed in a fixed order, pictures, texts, background, barcode, photo,
        // whatever the order of the lines. The expected text of a row must follow it.
        QStringList objects;
        for (int i = 0; i < CardSide::PictureSlots; ++i) {
            if (result.side.pictures[i])
                objects << QStringLiteral("I%1").arg(i);
        }
        for (int i = 0; i < CardSide::TextSlots; ++i) {
            if (result.side.texts[i])
                objects << QStringLiteral("L%1").arg(i);
        }
        // The background is judged by its path, whereas the other objects are tested for being
        // there at all.
        if (!result.side.background.path.isEmpty())
            objects << "G";
        if (result.side.barcode)
            objects << "B";
        if (result.side.photo)
            objects << "P";
        QCOMPARE(objects.join(u' '), built);
        QList<int> numbers;
        // The list of unbuilt objects holds just the first few entries, so a row with more
        // failures than UnbuiltObjects::Kept could not be compared in full here.
        for (const UnbuiltObjects::Entry& entry : result.unbuilt.first())
            numbers << entry.error.number;
        QCOMPARE(numbers, errors);
    }

    // A box that cannot be drawn keeps its object from being built and is told with its line;
    // the objects of the other lines are built.
    void boxesThatCannotBeDrawn_data() { BoxRows::addRows(); }
    void boxesThatCannotBeDrawn() {
        QFETCH(QString, line);
        QFETCH(QString, object);
        QFETCH(float, preset);
        QFETCH(bool, built);
        SharedState state;
        CardSide start;
        // The barcode has to exist before applyPreset, which takes a reference to it. The preset
        // puts the same starting value into the current object and the barcode before the line is
        // read.
        start.barcode = CardBarcode{};
        BoxRows::applyPreset(preset, state.object, *start.barcode);
        const auto result = CardSideBuilder::read(BoxRows::layout(line, "/p.png"), state.layout,
                                                  state.object, start);
        const CardSide& side = result.side;
        const QMap<QString, bool> present{
            {"IMAGE2", bool(side.pictures[1])},
            {"LABEL2", bool(side.texts[1])},
            {"PHOTO", bool(side.photo)},
            {"BARCODE", side.barcode && side.barcode->symbology == 7}};
        QCOMPARE(present.value(object), built);
        // Picture 1 and text 1 come from the other lines and must be there whether or not the
        // tested line could be built.
        QVERIFY(side.pictures[0] && side.texts[0]);
        if (built) {
            QVERIFY(result.unbuilt.isEmpty());
            return;
        }
        QCOMPARE(result.unbuilt.count(), 1);
        const UnbuiltObjects::Entry& told = result.unbuilt.first().at(0);
        QCOMPARE(told.line, 2);
        QCOMPARE(told.error.number, CardFormReader::BoxOutOfRange);
        QVERIFY2(told.error.description.endsWith(" of " + object),
                 qPrintable(told.error.description));
    }

    // However many lines cannot be built, the load tells them once: the count and the first few
    // lines with their numbers.
    void manyUnbuildableLinesGiveOneReport() {
        QStringList lines{head};
        for (int i = 0; i < 10000; ++i)
            lines << (i % 2 ? "STATIC#LABEL31#0#0#0#1200#200#F#10#0#0#0#T"
                            : "PHOTO#PHOTO#0#0#-1#1100");
        // A good photo after 10000 failures shows that reading goes on to the end even when no
        // more entries are kept.
        lines << "PHOTO#PHOTO#0#0#1000#1100";
        SharedState state;
        const auto result = CardSideBuilder::read(lines, state.layout, state.object);
        QVERIFY(result.side.photo);
        QCOMPARE(result.unbuilt.count(), 10000);
        QCOMPARE(result.unbuilt.first().size(), UnbuiltObjects::Kept);
        QCOMPARE(result.unbuilt.first().at(1).line, 3);
        QCOMPARE(result.unbuilt.first().at(1).error.number, AppError::SubscriptOutOfRange);
        const QStringList message = result.unbuilt.message().split(u'\n');
        // One line for the total, one for each kept entry and one for the rest. With 5 kept, the
        // last line speaks of 10000 - 5 = 9995 more.
        QCOMPARE(message.size(), 1 + UnbuiltObjects::Kept + 1);
        QCOMPARE(message.first(), u"레이아웃 파일의 개체 10000개를 만들지 못했습니다."_qs);
        QCOMPARE(message.at(1), u"2행: 380 Invalid property value: box 0, 0, -1, 1100 of PHOTO"_qs);
        QCOMPARE(message.at(2), u"3행: 9 Subscript out of range: LABEL31"_qs);
        QCOMPARE(message.last(), u"… 외 9995개"_qs);
    }

    void loadingAddsToTheSideAndKeepsWhatItDoesNotName() {
        // Stands for a side filled by an earlier load. Picture slot 0 is not named by the new
        // lines and must survive; text slot 1 and the barcode are named and change in part.
        CardSide start;
        start.pictures[0] = CardPicture{{1, 2, 3, 4}, "/old.png"};
        CardText bold;
        bold.bold = true;
        bold.caption = "old";
        start.texts[1] = bold;
        start.barcode = CardBarcode{};
        start.barcode->direction = 2;
        start.barcode->sample = "OLD";

        SharedState state;
        state.layout.CardSides = "2";
        const auto result = CardSideBuilder::read(
            {"X", "IMAGE#IMAGE2#10#20#30#40#/new.png", "STATIC#LABEL2#0#0#0#1#1#F#10#7#0#0#new",
             "BARCODE#3#0#0#100#100#1#F#F#S#255#NEW#"},
            state.layout, state.object, start);
        QCOMPARE(result.side.pictures[0]->path, QString("/old.png"));
        QCOMPARE(result.side.pictures[1]->box, (CardBox{10, 20, 30, 40}));
        // Style 7 is none of the four: bold and italic stay as the slot had them.
        QCOMPARE(result.side.texts[1]->caption, QString("new"));
        QVERIFY(result.side.texts[1]->bold);
        // A short barcode line keeps the rest of the barcode that was there.
        QCOMPARE(result.side.barcode->sample, QString("NEW"));
        QCOMPARE(result.side.barcode->direction, 2);
        // A head line that is not taken leaves the side the shared head.
        QCOMPARE(result.headFields, 0);
        QCOMPARE(result.side.head.sides, QString("2"));
    }

    void fileReading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // The bytes of the first field must come out as 가로, so the decoding of Korean text is
        // tested along with the line ends.
        QTest::newRow("CR LF") << QByteArray("1#\xB0\xA1\xB7\xCE#N##\r\nPHOTO#PHOTO#1#2#3#4\r\n")
                               << QStringList{u"1#가로#N##"_qs, "PHOTO#PHOTO#1#2#3#4"};
        // CR LF counts as one line end, so the two pairs in a row give a single empty line between
        // "c" and "d".
        QTest::newRow("LF and CR alone, no end at the end")
            << QByteArray("a\nb\rc\r\n\r\nd") << QStringList{"a", "b", "c", "", "d"};
        // The line end after the last line adds no empty line, but blank lines inside the file
        // stay. Without them the line numbers told for unbuilt objects would no longer match the
        // file.
        QTest::newRow("blank lines kept for the reader to skip")
            << QByteArray("a\r\n\r\n  \r\n") << QStringList{"a", "", "  "};
    }
    void fileReading() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TestEnv env;
        env.writeFile("Cards/a.cdf", bytes);
        // The blanks around the path are part of the test: readLines has to find the file in spite
        // of them.
        const auto read = CardFormFile::readLines(" " + env.programFolder() + "/Cards/a.cdf ");
        QVERIFY(read);
        QCOMPARE(*read, lines);
    }

    void fileErrors() {
        TestEnv env;
        const QString cards = env.programFolder() + "/Cards";
        AppError error;
        // This check must come before the folder is made. A missing folder and a missing file in
        // an existing folder give different errors, and mkpath below moves the test from the first
        // case to the second.
        QVERIFY(!CardFormFile::readLines(cards + "/a.cdf", &error));
        QCOMPARE(error.number, AppError::PathNotFound);

        QVERIFY(QDir().mkpath(cards));
        QVERIFY(!CardFormFile::readLines(cards + "/a.cdf", &error));
        QCOMPARE(error.number, AppError::FileNotFound);

        // A file without a single byte is an error, not an empty list of lines.
        env.writeFile("Cards/empty.cdf", {});
        QVERIFY(!CardFormFile::readLines(cards + "/empty.cdf", &error));
        QCOMPARE(error.number, AppError::PastEndOfFile);

        // The file is written as "Card뒤.CDF" and asked for as "card뒤.cdf", so it must be found
        // whatever its letter case, also on a file system that tells the two apart.
        env.writeFile(u"Cards/Card뒤.CDF"_qs, "1#\r\n");
        const auto found = CardFormFile::readLines(cards + u"/card뒤.cdf"_qs, &error);
        QVERIFY(found);
        QCOMPARE(*found, QStringList{"1#"});
    }
};

// Runs the slots without creating an application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestCardFormReader)
#include "tst_cardformreader.moc"
