#include <QtTest>

#include <QGuiApplication>
#include <QPalette>

#include "platform/OleColor.h"

class TestOleColor : public QObject {
    Q_OBJECT
  private slots:
    void plainColours_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << qint32(0) << QColor(0, 0, 0);
        QTest::newRow("red is the low byte") << qint32(0xFF) << QColor(255, 0, 0);
        QTest::newRow("green") << qint32(0xFF00) << QColor(0, 255, 0);
        QTest::newRow("blue is the third byte") << qint32(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("white") << qint32(16777215) << QColor(255, 255, 255);
        QTest::newRow("mixed") << qint32(0x00336699) << QColor(0x99, 0x66, 0x33);
    }
    void plainColours() {
        QFETCH(qint32, value);
        QFETCH(QColor, colour);
        QCOMPARE(OleColor::toQColor(value), colour);
        QCOMPARE(OleColor::fromQColor(colour), value);
    }

    void systemColoursFollowThePalette_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<int>("role");
        QTest::newRow("window background") << qint32(-2147483643) << int(QPalette::Base);
        QTest::newRow("window text") << qint32(-2147483640) << int(QPalette::Text);
        QTest::newRow("button face") << qint32(-2147483633) << int(QPalette::Button);
        QTest::newRow("button text") << qint32(-2147483630) << int(QPalette::ButtonText);
        QTest::newRow("highlight") << qint32(-2147483635) << int(QPalette::Highlight);
    }
    void systemColoursFollowThePalette() {
        QFETCH(qint32, value);
        QFETCH(int, role);
        QCOMPARE(OleColor::toQColor(value),
                 QGuiApplication::palette().color(QPalette::ColorRole(role)));
    }

    void namedCodes() {
        QCOMPARE(OleColor::WindowBackground, qint32(-2147483643));
        QCOMPARE(OleColor::WindowText, qint32(-2147483640));
        QCOMPARE(OleColor::ButtonText, qint32(-2147483630));
    }
};

QTEST_MAIN(TestOleColor)
#include "tst_olecolor.moc"
