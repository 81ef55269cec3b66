/*
 * Tables of inputs and expected results for turning text into numbers and doubles into narrower
 * types. The first table runs one text through three readings of differing strictness. The second
 * runs one double through the checked and the saturating conversions to 16 and 32 bits and through
 * the conversion to float. The functions under test take just the value, and the one state set up
 * beforehand is the default locale.
 */
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/NumberReading.h"

using namespace NumberReading;

// The optional types are table columns below, and QFETCH can only hand back types known to the
// meta-type system.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint16>)
Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {
const std::optional<double> none;
// A value streamed into a test row must have the column's own type, so a plain double has to be
// wrapped as an optional first.
std::optional<double> exact(double value) {
    return value;
}
}  // namespace

// Each reading side by side, so that where they differ shows in one row.
class TestNumberReading : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // A decimal comma locale must not leak into any reading.
        QLocale::setDefault(QLocale(QLocale::German));
    }

    void readings_data() {
        QTest::addColumn<QString>("text");
        // The leading reading takes the longest number at the start and gives 0 when there is
        // none. The strict one wants the whole text to be a number, apart from blanks around it,
        // and otherwise gives no value. The digits reading takes only unsigned digits after any
        // blanks.
        QTest::addColumn<double>("leading");
        QTest::addColumn<std::optional<double>>("strict");
        QTest::addColumn<int>("digits");
        QTest::newRow("whole") << "12" << 12.0 << exact(12) << 12;
        QTest::newRow("leading zeros") << "007" << 7.0 << exact(7) << 7;
        QTest::newRow("blanks around") << "  10 " << 10.0 << exact(10) << 10;
        // The digits reading stops at the point and does not round, hence 1 and not 2.
        QTest::newRow("blanks around a fraction") << " 1.5 " << 1.5 << exact(1.5) << 1;
        QTest::newRow("blanks then fraction then letters") << "  12.5abc" << 12.5 << none << 12;
        QTest::newRow("number then letters") << "3ab" << 3.0 << none << 3;
        QTest::newRow("digits after a blank") << "1 2" << 1.0 << none << 1;
        QTest::newRow("sign and no leading zero") << "-.5" << -0.5 << exact(-0.5) << 0;
        QTest::newRow("point first") << ".5" << 0.5 << exact(0.5) << 0;
        // A sign is no digit, so the digits reading gives 0 here although the other two accept the
        // number.
        QTest::newRow("plus sign") << "+3" << 3.0 << exact(3) << 0;
        QTest::newRow("minus sign") << "-5" << -5.0 << exact(-5) << 0;
        QTest::newRow("sign alone") << "-" << 0.0 << none << 0;
        QTest::newRow("point alone") << "." << 0.0 << none << 0;
        QTest::newRow("blank after sign") << "- 1" << 0.0 << none << 0;
        QTest::newRow("letters") << "abc" << 0.0 << none << 0;
        QTest::newRow("empty") << "" << 0.0 << none << 0;
        QTest::newRow("a tab is no blank") << "\t5" << 0.0 << none << 0;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2 << none << 1;
        QTest::newRow("point at end") << "7." << 7.0 << exact(7) << 7;
        QTest::newRow("no exponent") << "1e3" << 1.0 << none << 1;
        QTest::newRow("comma is no decimal mark") << "1,5" << 1.0 << none << 1;
        // The digits reading stops at INT_MAX instead of wrapping round.
        QTest::newRow("beyond int")
            << "99999999999" << 99999999999.0 << exact(99999999999.0) << INT_MAX;
        // 400 nines exceed the largest double, about 1.8e308. Both double readings then give 0 and
        // not infinity, and the strict one still counts the text as a number, so it is 0 rather
        // than no value.
        QTest::newRow("too large for a double") << QString(400, u'9') << 0.0 << exact(0) << INT_MAX;
        QTest::newRow("full-width digits are no digits") << u"１２"_qs << 0.0 << none << 0;
        QTest::newRow("Arabic-Indic digits are no digits") << u"٣"_qs << 0.0 << none << 0;
    }
    void readings() {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(std::optional<double>, strict);
        QFETCH(int, digits);
        QCOMPARE(leadingNumber(text), leading);
        QCOMPARE(exactNumber(text), strict);
        QCOMPARE(leadingDigits(text), digits);
    }

    void wholes_data() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr float mostSingle = std::numeric_limits<float>::max();
        QTest::addColumn<double>("value");
        QTest::addColumn<std::optional<qint16>>("in16");
        QTest::addColumn<std::optional<qint32>>("in32");
        QTest::addColumn<qint16>("held16");
        QTest::addColumn<qint32>("held32");
        QTest::addColumn<float>("single");
        // The typed parameters turn plain literals into the exact column types; an empty pair of
        // braces becomes an optional without a value, meaning out of range.
        auto row = [](const char* name, double value, std::optional<qint16> in16,
                      std::optional<qint32> in32, qint16 held16, qint32 held32, float single) {
            QTest::newRow(name) << value << in16 << in32 << held16 << held32 << single;
        };
        // Exact halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and 2.5 to 2.
        row("0.5 to 0", 0.5, 0, 0, 0, 0, 0.5f);
        row("1.5 to 2", 1.5, 2, 2, 2, 2, 1.5f);
        row("2.5 to 2", 2.5, 2, 2, 2, 2, 2.5f);
        row("-2.5 to -2", -2.5, -2, -2, -2, -2, -2.5f);
        row("-1.5 to -2", -1.5, -2, -2, -2, -2, -1.5f);
        row("near a half rounds normally", 2.5000001, 3, 3, 3, 3, 2.5000001f);
        row("top of 16 bits", 32767.4, 32767, 32767, 32767, 32767, 32767.4f);
        // The range is judged after rounding: 32767.5 goes to the even 32768, which no longer fits
        // 16 bits, while -32768.5 goes to -32768 and does.
        row("above 16 bits", 32767.5, {}, 32768, 32767, 32768, 32767.5f);
        row("bottom half goes to even, in range", -32768.5, -32768, -32768, -32768, -32768,
            -32768.5f);
        row("below 16 bits", -32769.0, {}, -32769, -32768, -32769, -32769.0f);
        // The half goes up to 2147483648, one past INT_MAX, so the checked form gives no value and
        // the saturating one stays at INT_MAX.
        row("above 32 bits", 2147483647.5, {}, {}, 32767, INT_MAX, 2147483647.5f);
        row("bottom of 32 bits", -2147483648.5, {}, INT_MIN, -32768, INT_MIN, -2147483648.5f);
        // Values beyond the range of a float end at its largest finite value with their sign kept,
        // and infinity is treated alike.
        row("beyond a single", 1e300, {}, {}, 32767, INT_MAX, mostSingle);
        row("below a single", -1e300, {}, {}, -32768, INT_MIN, -mostSingle);
        row("infinite", inf, {}, {}, 32767, INT_MAX, mostSingle);
        // Not a number has no nearest limit, so the saturating forms and the float all give 0.
        row("not a number", std::nan(""), {}, {}, 0, 0, 0.0f);
    }
    void wholes() {
        QFETCH(double, value);
        QFETCH(std::optional<qint16>, in16);
        QFETCH(std::optional<qint32>, in32);
        QFETCH(qint16, held16);
        QFETCH(qint32, held32);
        QFETCH(float, single);
        QCOMPARE(whole16(value), in16);
        QCOMPARE(whole32(value), in32);
        QCOMPARE(whole16Saturated(value), held16);
        QCOMPARE(whole32Saturated(value), held32);
        QCOMPARE(toSingle(value), single);
    }
};

// No window system is needed, so this runs with a core application only.
QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_numberreading.moc"
