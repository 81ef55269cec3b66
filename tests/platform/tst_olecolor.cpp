/*
 * Checks the conversion between 32-bit OLE colour values and QColor in both directions. A value is
 * either plain RGB with red in the low byte, or a system colour code with the top bit set that is
 * looked up in a palette. The table-driven test hands its own palette to the lookup, while a
 * second test installs that palette on the application and converts without a palette argument.
 */
#include <QtTest>

#include <QGuiApplication>
#include <QPalette>

#include "platform/OleColor.h"

class TestOleColor : public QObject {
    Q_OBJECT
  private:
    // A palette whose entries are all told apart.
    static QPalette distinctPalette() {
        QPalette palette;
        palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 1, 1));
        palette.setColor(QPalette::Active, QPalette::Text, QColor(2, 2, 2));
        palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(3, 3, 3));
        palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 4, 4));
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(5, 5, 5));
        // Text is set in two groups, 2 for Active and 6 for Disabled, so a grey text lookup that
        // ignored the group would return 2 and fail its row.
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(6, 6, 6));
        palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(7, 7, 7));
        return palette;
    }

  private slots:
    // Every value with the colour it stands for; a plain colour also goes back to its value.
    void values_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("plain");
        QTest::newRow("black") << 0 << QColor(0, 0, 0) << true;
        QTest::newRow("red in the low byte") << 0xFF << QColor(255, 0, 0) << true;
        QTest::newRow("green") << 0xFF00 << QColor(0, 255, 0) << true;
        QTest::newRow("blue in the third byte") << 0xFF0000 << QColor(0, 0, 255) << true;
        QTest::newRow("mixed") << 0x336699 << QColor(0x99, 0x66, 0x33) << true;
        QTest::newRow("white") << OleColor::White << QColor(255, 255, 255) << true;
        QTest::newRow("window background")
            << OleColor::WindowBackground << QColor(1, 1, 1) << false;
        QTest::newRow("window text") << OleColor::WindowText << QColor(2, 2, 2) << false;
        QTest::newRow("button text") << OleColor::ButtonText << QColor(3, 3, 3) << false;
        QTest::newRow("button face") << OleColor::ButtonFace << QColor(4, 4, 4) << false;
        QTest::newRow("highlight") << -2147483635 << QColor(5, 5, 5) << false;
        QTest::newRow("grey text") << -2147483631 << QColor(6, 6, 6) << false;
        QTest::newRow("tool tip background") << -2147483624 << QColor(7, 7, 7) << false;
        // 16777216 is 0x1000000, one more than the largest plain value 0xFFFFFF, and it lacks the
        // top bit of a system code, so an invalid QColor is expected.
        QTest::newRow("above RGB") << 16777216 << QColor() << false;
        QTest::newRow("minus one") << -1 << QColor() << false;
        QTest::newRow("unused system index 25") << -2147483623 << QColor() << false;
        QTest::newRow("beyond the system colours") << -2147483617 << QColor() << false;
    }
    void values() {
        QFETCH(qint32, value);
        QFETCH(QColor, colour);
        QFETCH(bool, plain);
        QCOMPARE(OleColor::toQColor(value, distinctPalette()), colour);
        // A system code is not converted back: its colour, such as (1, 1, 1), would give the plain
        // value 0x010101 instead of the code.
        if (plain)
            QCOMPARE(OleColor::fromQColor(colour), value);
    }

    void systemColoursFollowTheApplicationPalette() {
        // The palette is shared by the whole application, so the old one is kept and put back at
        // the end.
        const QPalette before = QGuiApplication::palette();
        QGuiApplication::setPalette(distinctPalette());
        QCOMPARE(OleColor::toQColor(OleColor::WindowBackground), QColor(1, 1, 1));
        QCOMPARE(OleColor::toQColor(OleColor::WindowText), QColor(2, 2, 2));
        QCOMPARE(OleColor::toQColor(OleColor::ButtonFace), QColor(4, 4, 4));
        QGuiApplication::setPalette(before);
    }

    void chosenColourToValue() {
        QCOMPARE(OleColor::fromQColor(QColor(1, 2, 3)), 0x030201);
        QCOMPARE(OleColor::fromQColor(QColor(Qt::white)), OleColor::White);
        // The colour is held as HSV and has to become RGB first; hue 0 at full saturation and
        // value is pure red, hence 255.
        QCOMPARE(OleColor::fromQColor(QColor::fromHsv(0, 255, 255)), 255);
    }

    void namedCodes() {
        // Read as a signed 32-bit number, 0x80000000 + 5 is -2147483643; the low byte 5 is the
        // system colour index.
        QCOMPARE(OleColor::WindowBackground, qint32(-2147483643));
        QCOMPARE(OleColor::WindowText, qint32(-2147483640));
        QCOMPARE(OleColor::ButtonFace, qint32(-2147483633));
        QCOMPARE(OleColor::ButtonText, qint32(-2147483630));
    }
};

QTEST_MAIN(TestOleColor)
#include "tst_olecolor.moc"
