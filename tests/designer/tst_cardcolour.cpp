/*
 * Checks the conversion between 32-bit OLE colour values and QColor in both directions. A value is
 * either a plain colour with red in the lowest byte, or a system colour whose high bit is set and
 * whose low part is an index looked up in a palette. Values that are neither must give an invalid
 * QColor. The palette used here gives every tested role its own grey, so a lookup of the wrong
 * role fails.
 */
#include <QtTest>

#include <QGuiApplication>

#include "platform/OleColor.h"

class TestCardColour : public QObject {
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
        // Grey text is the one entry taken from the Disabled group; its value differs from the
        // Active text, so mixing up the groups shows.
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(6, 6, 6));
        palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(7, 7, 7));
        return palette;
    }

  private slots:
    void values_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
        QTest::newRow("red in the low byte") << 255 << QColor(255, 0, 0);
        QTest::newRow("green") << 0x00FF00 << QColor(0, 255, 0);
        QTest::newRow("blue in the high byte") << 0xFF0000 << QColor(0, 0, 255);
        // Read from the low end, 0x336699 gives red 0x99, green 0x66 and blue 0x33.
        QTest::newRow("mixed") << 0x336699 << QColor(0x99, 0x66, 0x33);
        QTest::newRow("white") << OleColor::White << QColor(255, 255, 255);
        QTest::newRow("window background") << OleColor::WindowBackground << QColor(1, 1, 1);
        QTest::newRow("window text") << OleColor::WindowText << QColor(2, 2, 2);
        QTest::newRow("button text") << OleColor::ButtonText << QColor(3, 3, 3);
        // As bits this is 0x8000000F, the high bit plus index 15. The decimal values below are
        // built the same way, for instance -2147483635 for index 13.
        QTest::newRow("button face") << -2147483633 << QColor(4, 4, 4);
        QTest::newRow("highlight") << -2147483635 << QColor(5, 5, 5);
        QTest::newRow("grey text") << -2147483631 << QColor(6, 6, 6);
        QTest::newRow("tool tip background") << -2147483624 << QColor(7, 7, 7);
        // 16777216 is 0x01000000, one more than white, so it has a bit above the three colour
        // bytes but not the system bit.
        QTest::newRow("above RGB") << 16777216 << QColor();
        // All bits are set, including the system bit, but what remains is no valid index.
        QTest::newRow("minus one") << -1 << QColor();
        QTest::newRow("unused system index 25") << -2147483623 << QColor();
        QTest::newRow("beyond the system colours") << -2147483617 << QColor();
    }
    void values() {
        QFETCH(qint32, value);
        QFETCH(QColor, colour);
        QCOMPARE(OleColor::toQColor(value, distinctPalette()), colour);
    }

    void systemColoursFollowTheApplicationPalette() {
        // The application palette is shared by the whole process, so the current one is kept to be
        // put back at the end.
        const QPalette before = QGuiApplication::palette();
        QGuiApplication::setPalette(distinctPalette());
        // Without a palette argument the lookup uses the application's palette as it is at the
        // time of the call.
        QCOMPARE(OleColor::toQColor(OleColor::WindowBackground), QColor(1, 1, 1));
        QCOMPARE(OleColor::toQColor(OleColor::WindowText), QColor(2, 2, 2));
        QGuiApplication::setPalette(before);
    }

    void chosenColourToValue() {
        QCOMPARE(OleColor::fromQColor(QColor(1, 2, 3)), 0x030201);
        QCOMPARE(OleColor::fromQColor(QColor(Qt::white)), OleColor::White);
        // The colour is given as hue, saturation and value, so it has to be converted to RGB
        // before its bytes are packed; hue 0 at full strength is pure red, 255.
        QCOMPARE(OleColor::fromQColor(QColor::fromHsv(0, 255, 255)), 255);
    }
};

QTEST_MAIN(TestCardColour)
#include "tst_cardcolour.moc"
