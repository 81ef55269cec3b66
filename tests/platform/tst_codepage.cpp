/*
 * Checks the conversion between Unicode text and CP949 bytes, both in fixed-width fields and in
 * free text. The two table-driven tests take their rows from the matching _data slot: one packs
 * text into a field of exact width, the other reads the same bytes through two decoders that trim
 * differently.
 */
#include <QtTest>

#include "platform/Codepage.h"

class TestCodepage : public QObject {
    Q_OBJECT
  private slots:
    void encodeField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ascii padded") << "AB" << 5 << QByteArray("AB   ");
        QTest::newRow("ascii cut") << "ABCDEF" << 4 << QByteArray("ABCD");
        // 한 = B0 A1... each Hangul syllable is two bytes in CP949
        QTest::newRow("korean fits") << u"한국"_qs << 4 << QByteArray("\xC7\xD1\xB1\xB9");
        // The first syllable fills two of the three bytes. The second would need bytes 3 and 4, so
        // it is dropped whole and a blank takes byte 3.
        QTest::newRow("korean cut at boundary") << u"한국"_qs << 3 << QByteArray("\xC7\xD1 ");
        QTest::newRow("mixed cut") << u"A한국"_qs << 4 << QByteArray("A\xC7\xD1 ");
        // The emoji is two UTF-16 units in the QString but must give a single question mark: 1 + 2
        // + 1 + 1 bytes, then one blank to reach 6.
        QTest::newRow("unencodable becomes ?") << u"A€😀B"_qs << 6 << QByteArray("A\xA2\xE6?B ");
        QTest::newRow("emoji alone") << u"😀"_qs << 2 << QByteArray("? ");
        QTest::newRow("empty") << QString() << 3 << QByteArray("   ");
    }
    void encodeField() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QByteArray, expected);
        const QByteArray got = Cp949::encodeField(text, width);
        QCOMPARE(got, expected);
        QCOMPARE(got.size(), width);
    }

    void decodeModes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("blanks both ends") << QByteArray("  AB  ") << "AB"
                                          << "AB";
        // The explicit length of 8 is needed because the array would otherwise end at the first
        // NUL. decodeTrimmed drops the NULs along with the blanks; decodeBlankTrimmed takes off
        // only the blanks, so AB and three NULs remain.
        QTest::newRow("NULs after name")
            << QByteArray("  AB\0\0\0 ", 8) << "AB" << QString::fromUtf8("AB\0\0\0", 5);
        QTest::newRow("korean") << QByteArray("\xC7\xD1\xB1\xB9   ") << u"한국"_qs << u"한국"_qs;
        QTest::newRow("tab kept") << QByteArray("\tA ") << "\tA"
                                  << "\tA";
        QTest::newRow("invalid byte") << QByteArray("A\xFF") << u"A\uFFFD"_qs << u"A\uFFFD"_qs;
    }
    void decodeModes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, loader);
        QFETCH(QString, dialog);
        QCOMPARE(Cp949::decodeTrimmed(bytes), loader);
        QCOMPARE(Cp949::decodeBlankTrimmed(bytes), dialog);
    }

    void roundTrip() {
        const QString text = u"서울대학교 Card-01 가나다"_qs;
        QCOMPARE(Cp949::decode(Cp949::encode(text)), text);
        QVERIFY(Cp949::canEncode(text));
        QVERIFY(!Cp949::canEncode(u"😀"_qs));
    }
};

QTEST_APPLESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
