/*
 * Checks VirSet::fit(), which tells for one field whether its value can be stored whole, is too
 * long or has a character CP949 lacks. Each row names the field twice, as the enum value that
 * fit() takes and as the member pointer through which the test sets and reads the value, and the
 * two have to agree. A value reported as whole must also survive encode() and decode().
 */
#include <QtTest>

#include "store/FixedRecord.h"
#include "store/SettingsRecords.h"

using Member = QString VirSet::*;
// QtTest keeps row values by meta-type, so these types must be declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(FieldFit)
Q_DECLARE_METATYPE(VirSet::Field)
Q_DECLARE_METATYPE(Member)

class TestSettingsRecords : public QObject {
    Q_OBJECT
  private slots:
    // A value fits when its CP949 form, two bytes to a Korean character, fills at most the
    // field; the dialog refuses the rest before anything is cut.
    void fieldFit_data() {
        QTest::addColumn<VirSet::Field>("field");
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("value");
        QTest::addColumn<FieldFit>("fit");
        const QChar ga(0xAC00);
        QTest::newRow("card printer of 30 bytes")
            << VirSet::Field::OutputDevice << &VirSet::OutputDevice << QString(30, u'S')
            << FieldFit::Whole;
        QTest::newRow("card printer of 31 bytes")
            << VirSet::Field::OutputDevice << &VirSet::OutputDevice << QString(31, u'S')
            << FieldFit::TooLong;
        QTest::newRow("list printer of 40 bytes")
            << VirSet::Field::PrinterDevice << &VirSet::PrinterDevice << QString(40, u'L')
            << FieldFit::Whole;
        QTest::newRow("list printer of 41 bytes")
            << VirSet::Field::PrinterDevice << &VirSet::PrinterDevice << QString(41, u'L')
            << FieldFit::TooLong;
        // 1 + 39 × 2 + 1 = 80 bytes. The next row has the same 41 characters but 1 + 40 × 2 = 81
        // bytes, so counting characters would not tell them apart.
        QTest::newRow("Korean folder of 80 bytes")
            << VirSet::Field::ImagePath << &VirSet::ImagePath << u"/"_qs + QString(39, ga) + u"x"_qs
            << FieldFit::Whole;
        QTest::newRow("Korean folder of 81 bytes")
            << VirSet::Field::ImagePath << &VirSet::ImagePath << u"/"_qs + QString(40, ga)
            << FieldFit::TooLong;
        QTest::newRow("a character the code page lacks")
            << VirSet::Field::ImagePath << &VirSet::ImagePath << u"/srv/📷"_qs
            << FieldFit::NotEncodable;
        // Both faults at once: the character that cannot be encoded is reported before the length.
        QTest::newRow("too long and a character it lacks")
            << VirSet::Field::PPFlag << &VirSet::PPFlag << u"YY😀"_qs << FieldFit::NotEncodable;
        QTest::newRow("one-byte flag")
            << VirSet::Field::PPFlag << &VirSet::PPFlag << u"Y"_qs << FieldFit::Whole;
        QTest::newRow("empty") << VirSet::Field::InputDevice << &VirSet::InputDevice << QString()
                               << FieldFit::Whole;
    }
    void fieldFit() {
        QFETCH(VirSet::Field, field);
        QFETCH(QString, value);
        QFETCH(FieldFit, fit);
        QFETCH(Member, member);
        VirSet record;
        // Only the named field counts.
        record.InputDevice = record.OutputDevice = QString(100, u'x');
        record.*member = value;
        QCOMPARE(record.fit(field), fit);
        // A value that fits is what the file gives back.
        if (fit == FieldFit::Whole) {
            // The overlong neighbours are encoded too and must be cut to their own widths, or they
            // would spill into the field under test.
            const VirSet read = VirSet::decode(record.encode(), FieldReading::Loader);
            QCOMPARE(read.*member, value);
        }
    }
};

QTEST_MAIN(TestSettingsRecords)
#include "tst_settingsrecords.moc"
