/*
 * Checks, through data tables, the texts that float positions, sizes and centimetre values turn
 * into, and the twips read back from typed centimetres. The expected values fix 567 twips to the
 * centimetre, in both directions. Each _data slot fills the rows for the test of the same name,
 * which QtTest runs once per row. The whole class runs under a comma locale, so a point in an
 * expected text also shows that the locale was not used.
 */
#include <QtTest>

#include <optional>

#include "cardform/NumberForms.h"

using namespace NumberForms;

// QTest columns and QFETCH carry values by metatype, so the optional is declared as one, at global
// scope.
Q_DECLARE_METATYPE(std::optional<qint16>)

class TestNumberForms : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this once before the other slots. A form using the default locale would then
    // give "850,5" for 850.5.
    void initTestCase() {
        // A decimal comma locale must not leak into any form.
        QLocale::setDefault(QLocale(QLocale::German));
    }

    // Seven significant digits, no zero before the point, no exponent and no minus on zero.
    void positionForm_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1200.0f << "1200";
        QTest::newRow("half") << 850.5f << "850.5";
        QTest::newRow("negative") << -105.0f << "-105";
        QTest::newRow("below one") << 0.5f << ".5";
        QTest::newRow("negative below one") << -0.5f << "-.5";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("negative zero") << -0.0f << "0";
        QTest::newRow("seven digits") << 1234567.0f << "1234567";
        // Eight digits are one too many: 12345678 is rounded to 1234568 tens and filled up with a
        // zero.
        QTest::newRow("eighth digit rounded") << 12345678.0f << "12345680";
        QTest::newRow("seven significant") << 1.0f / 3.0f << ".3333333";
        QTest::newRow("small, no exponent") << 0.00001f << ".00001";
        QTest::newRow("trailing zeros dropped") << 100.25f << "100.25";
        QTest::newRow("rounds up a carry") << 9999999.5f << "10000000";
    }
    void positionForm() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(positionText(value), text);
    }

    // Unlike the position form, this one keeps the zero before the point.
    void systemForm_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("font size") << 10.0f << "10";
        QTest::newRow("half point") << 10.5f << "10.5";
        QTest::newRow("zero before point") << 0.5f << "0.5";
        QTest::newRow("negative") << -0.25f << "-0.25";
        QTest::newRow("zero") << 0.0f << "0";
    }
    void systemForm() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(systemText(value), text);
    }

    // The same quotient in two forms: 200 / 567 is 0.3527337 at seven digits with its leading
    // zero, and .352733686067019 at fifteen without it.
    void centimetreBoxes_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("printSize");
        QTest::newRow("1200") << 1200.0 << "2.116402"
                              << "2.11640211640212";
        QTest::newRow("200") << 200.0 << "0.3527337"
                             << ".352733686067019";
        QTest::newRow("1100") << 1100.0 << "1.940035"
                              << "1.94003527336861";
        QTest::newRow("100") << 100.0 << "0.1763668"
                             << ".17636684303351";
        QTest::newRow("2700") << 2700.0 << "4.761905"
                              << "4.76190476190476";
        QTest::newRow("435") << 435.0 << "0.7671958"
                             << ".767195767195767";
        QTest::newRow("one cm back") << -567.0 << "-1"
                                     << "-1";
        QTest::newRow("0") << 0.0 << "0"
                           << "0";
    }
    void centimetreBoxes() {
        QFETCH(double, twips);
        QFETCH(QString, dialog);
        QFETCH(QString, printSize);
        QCOMPARE(cmText(twips), dialog);
        QCOMPARE(printSizeCmText(twips), printSize);
    }

    // Text without a number reads as 0; only a result outside 16 bits gives the empty optional.
    // Reading stops at a comma, so "2,5" is 2 × 567 = 1134.
    void cmBoxReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint16>>("twips");
        QTest::newRow("two cm") << "2" << std::optional<qint16>(1134);
        // 2.116402 × 567 is just under 1200, so the product must be rounded, not cut, to come
        // back.
        QTest::newRow("shown value comes back") << "2.116402" << std::optional<qint16>(1200);
        QTest::newRow("blanks around") << " 1.763668 " << std::optional<qint16>(1000);
        QTest::newRow("small shown value comes back") << "0.1763668" << std::optional<qint16>(100);
        QTest::newRow("no number") << "abc" << std::optional<qint16>(0);
        QTest::newRow("decimal comma stops") << "2,5" << std::optional<qint16>(1134);
        // 57.79 × 567 = 32766.93 rounds to the largest qint16; 57.8 gives 32772.6, which no longer
        // fits.
        QTest::newRow("just inside") << "57.79" << std::optional<qint16>(32767);
        QTest::newRow("beyond 16 bits") << "57.8" << std::optional<qint16>();
        QTest::newRow("beyond 16 bits negative") << "-57.81" << std::optional<qint16>();
    }
    void cmBoxReading() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint16>, twips);
        QCOMPARE(cmToTwips16(text), twips);
    }

    // 1.5 × 567 keeps its half twip here, where the 16-bit reading gives whole twips.
    void barcodeDialogProductIsUnrounded() {
        QCOMPARE(cmToTwips(QStringLiteral("1.5")), 850.5);
        QCOMPARE(printSizeText(cmToTwips(QStringLiteral("4.76190476190476"))), QString("2700"));
    }
};

QTEST_APPLESS_MAIN(TestNumberForms)
#include "tst_numberforms.moc"
