#include <QtTest>

#include <QDir>

#include "platform/ui/Dialogs.h"
#include "shell/DataDesignSteps.h"
#include "store/DataDesign.h"
#include "store/DataSet.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"

namespace {

// Korean text is spelled as code page 949 bytes, two per character, so that the expected record
// does not lean on the encoder being tested.
const QByteArray kHakbeon("\xC7\xD0\xB9\xF8");  // 학번
const QByteArray kIreum("\xC0\xCC\xB8\xA7");    // 이름
// 가나다라마바사아자차: ten Korean characters, 20 bytes
const QByteArray kTenKorean(
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6"
    "\xC0\xDA\xC2\xF7");

// A record from raw field bytes; names and lengths not given are those of an unnamed row.
QByteArray record(const QByteArray& flag, QList<QByteArray> names, QList<QByteArray> lens) {
    // The fields follow one another without separators: 1 + 10 * 20 + 10 * 3 = 231 bytes. Name k
    // starts at 1 + 20 * (k - 1) and length k at 201 + 3 * (k - 1).
    QByteArray bytes = flag;
    for (int k = 1; k <= 10; ++k) {
        // The size of the list decides, not the content: an empty name that is given stays blank,
        // while a row past the end of the list becomes DATAk.
        const QByteArray name = k <= names.size() ? names[k - 1] : "DATA" + QByteArray::number(k);
        // The last argument cuts a longer value to the field width, so the fields behind it keep
        // their offsets.
        bytes += name.leftJustified(20, ' ', true);
    }
    for (int k = 1; k <= 10; ++k)
        bytes += (k <= lens.size() ? lens[k - 1] : QByteArray("10")).leftJustified(3, ' ', true);
    return bytes;
}

// value() gives an empty string past the end of a list, so a test lists just the rows it cares
// about. The arrays count from 0, so names[0] is row 1.
DataDesignEntries entries(bool key, const QStringList& names, const QStringList& lens) {
    DataDesignEntries e;
    e.key = key;
    for (int k = 0; k < 10; ++k) {
        e.names[k] = names.value(k);
        e.lens[k] = lens.value(k);
    }
    return e;
}

QStringList defaultNames(const QString& first) {
    QStringList names{first};
    for (int k = 2; k <= 10; ++k)
        names << QStringLiteral("DATA%1").arg(k);
    return names;
}

QStringList defaultLens(const QString& first) {
    QStringList lens{first};
    for (int k = 2; k <= 10; ++k)
        lens << QStringLiteral("10");
    return lens;
}

// shared() numbers its rows from 1: DataName[k] becomes list entry k - 1, and slot 0 is not looked
// at.
QStringList sharedNames() {
    QStringList list;
    for (int k = 1; k <= 10; ++k)
        list << shared().DataName[k];
    return list;
}

QStringList sharedLens() {
    QStringList list;
    for (int k = 1; k <= 10; ++k)
        list << shared().DataLen[k];
    return list;
}

}  // namespace

class TestDataSet : public QObject {
    Q_OBJECT
  private slots:
    // What the writer stores for what the dialog holds.
    void writer_data() {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("lens");
        QTest::addColumn<QByteArray>("expected");

        // Row 4 has the length 55 but no name, and the expected record still holds 10 there: a
        // length without a name is dropped.
        QTest::newRow("unnamed rows get defaults")
            << false << QStringList{u"학번"_qs} << QStringList{"8", "", "", "55"}
            << record("N", {kHakbeon}, {"8"});
        QTest::newRow("named row with empty length")
            << false << QStringList{u"학번"_qs, u"이름"_qs} << QStringList{"8", ""}
            << record("N", {kHakbeon, kIreum}, {"8", "10"});
        QTest::newRow("key flag") << true << QStringList{u"학번"_qs} << QStringList{"12"}
                                  << record("Y", {kHakbeon}, {"12"});
        QTest::newRow("blanks trimmed")
            << false << QStringList{u"  학번 "_qs, u" 이름  "_qs} << QStringList{" 8 ", " 20"}
            << record("N", {kHakbeon, kIreum}, {"8", "20"});
        // Ten characters of two bytes are exactly the 20 bytes of the field, so there is no
        // padding and nothing may be cut.
        QTest::newRow("ten Korean characters fill the field")
            << false << QStringList{u"가나다라마바사아자차"_qs} << QStringList{"20"}
            << record("N", {kTenKorean}, {"20"});
        // The zeros have to go before the value meets its 3-byte field; cut as typed, 0008 would
        // become 000.
        QTest::newRow("leading zeros dropped")
            << false << QStringList{"ID"} << QStringList{"0008"} << record("N", {"ID"}, {"8"});
        // Row 1 is the exception to the defaults: it gets neither DATA1 nor 10, while rows 2 to 10
        // do get theirs.
        QTest::newRow("empty DATA 1 stays blank")
            << false << QStringList{} << QStringList{} << record("N", {""}, {""});
    }
    void writer() {
        QFETCH(bool, key);
        QFETCH(QStringList, names);
        QFETCH(QStringList, lens);
        QFETCH(QByteArray, expected);
        TestEnv env;
        AppError error;
        QVERIFY2(DataSetFile::write(DataDesign::build(entries(key, names, lens)), &error),
                 qPrintable(error.description));
        // The file is compared as bytes, not through the reader, because an error shared by writer
        // and reader would cancel out.
        const QByteArray bytes = env.readFile("DATASET.vrl");
        QCOMPARE(bytes.size(), DataSet::Size);
        QCOMPARE(bytes, expected);
    }

    // The start-up reader: NULs dropped, blanks trimmed, the key flag as stored.
    void loader_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("dataKey");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("lens");

        QTest::newRow("whole record")
            << record("Y", {kHakbeon, kIreum}, {"8", "20"}) << "Y"
            << QStringList{u"학번"_qs, u"이름"_qs, "DATA3", "DATA4", "DATA5",
                           "DATA6",    "DATA7",    "DATA8", "DATA9", "DATA10"}
            << QStringList{"8", "20", "10", "10", "10", "10", "10", "10", "10", "10"};
        QTest::newRow("ten Korean characters read back whole")
            << record("N", {kTenKorean}, {"20"}) << "N" << defaultNames(u"가나다라마바사아자차"_qs)
            << defaultLens("20");
        QByteArray shortFile = record("N", {kHakbeon}, {}).left(1 + 20 + 9);
        QTest::newRow("short file reads blanks")
            << shortFile << "N" << QStringList{u"학번"_qs, "DATA2", "", "", "", "", "", "", "", ""}
            << QStringList{"", "", "", "", "", "", "", "", "", ""};
        QByteArray nuls = record("N", {QByteArray("ID\0\0\0", 5)}, {QByteArray("8\0", 2)});
        QTest::newRow("NULs dropped") << nuls << "N" << defaultNames("ID") << defaultLens("8");
        QTest::newRow("foreign flag kept")
            << record("X", {"ID"}, {"8"}) << "X" << defaultNames("ID") << defaultLens("8");
    }
    void loader() {
        QFETCH(QByteArray, file);
        QFETCH(QString, dataKey);
        QFETCH(QStringList, names);
        QFETCH(QStringList, lens);
        TestEnv env;
        BoxScript boxes;
        env.writeFile("DATASET.vrl", file);
        QVERIFY(!DataSetLoader::DATASET_Get());
        QCOMPARE(shared().DataKey, dataKey);
        QCOMPARE(sharedNames(), names);
        QCOMPARE(sharedLens(), lens);
        QVERIFY(boxes.shown().isEmpty());
    }

    // The dialog reader: blanks trimmed only, key box checked for a trimmed "Y".
    void dialogReader_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("len1");

        QTest::newRow("key Y") << record("Y", {kHakbeon}, {"8"}) << true << u"학번"_qs << "8";
        QTest::newRow("key N") << record("N", {kHakbeon}, {"8"}) << false << u"학번"_qs << "8";
        QTest::newRow("lower-case y") << record("y", {"ID"}, {"8"}) << false << "ID"
                                      << "8";
        QTest::newRow("foreign flag") << record("X", {"ID"}, {"8"}) << false << "ID"
                                      << "8";
        // The field holds ID, a NUL and blanks. Trimming stops at the NUL, so three characters
        // remain where the loader would give two.
        QTest::newRow("NULs kept") << record("N", {QByteArray("ID\0 ", 4)}, {"8"}) << false
                                   << QString::fromUtf8("ID\0", 3) << "8";
    }
    void dialogReader() {
        QFETCH(QByteArray, file);
        QFETCH(bool, key);
        QFETCH(QString, name1);
        QFETCH(QString, len1);
        TestEnv env;
        env.writeFile("DATASET.vrl", file);
        const auto read = DataSetFile::read(FieldReading::Dialog);
        QVERIFY(read);
        const DataDesignEntries e = DataDesignEntries::fromRecord(*read);
        QCOMPARE(e.key, key);
        QCOMPARE(e.names[0], name1);
        QCOMPARE(e.lens[0], len1);
        // No data row sets a second name, so the default must turn up at index 1; a wrong field
        // offset would show here.
        QCOMPARE(e.names[1], QStringLiteral("DATA2"));
    }

    // A name longer than its field (a foreign file, or a length box of ten characters) is
    // cut where no character is split.
    void cutAtCharacterBoundary() {
        DataSet r;
        r.KeyFlag = "N";
        r.DataName[0] = u"A가나다라마바사아자차"_qs;  // 21 bytes
        r.DataLen[0] = "1234";
        const QByteArray bytes = r.encode();
        QCOMPARE(bytes.size(), DataSet::Size);
        // Twenty bytes would end inside the tenth Korean character. The cut falls back to 19
        // bytes, the A and nine characters (1 + 18), and a blank fills the last one.
        QCOMPARE(bytes.mid(1, 20), "A" + kTenKorean.left(18) + " ");
        QCOMPARE(bytes.mid(201, 3), QByteArray("123"));
        QCOMPARE(DataSet::decode(bytes, FieldReading::Loader).DataName[0],
                 u"A가나다라마바사아자"_qs);
    }

    // Presence and reading are one look-up: a design stored under another letter case is
    // the design loaded, and the writer replaces that file in place.
    void presence() {
        TestEnv env;
        BoxScript boxes;
        QVERIFY(!DataSetFile::present());
        QVERIFY(!DataSetLoader::DATASET_Get());
        QVERIFY(shared().DataKey.isEmpty());

        env.writeFile("dataset.vrl", record("Y", {"ID"}, {"8"}));
        QVERIFY(DataSetFile::present());
        QVERIFY(!DataSetLoader::DATASET_Get());
        QCOMPARE(shared().DataKey, QStringLiteral("Y"));
        QCOMPARE(shared().DataName[1], QStringLiteral("ID"));
        QCOMPARE(shared().DataLen[1], QStringLiteral("8"));

        QVERIFY(DataSetFile::write(DataDesign::build(entries(false, {"NO"}, {"5"}))));
        QCOMPARE(QDir(env.programFolder()).entryList({"*.vrl", "*.VRL"}, QDir::Files),
                 QStringList{"dataset.vrl"});
        QVERIFY(!DataSetLoader::DATASET_Get());
        QCOMPARE(shared().DataKey, QStringLiteral("N"));
        QCOMPARE(shared().DataName[1], QStringLiteral("NO"));
        QVERIFY(boxes.shown().isEmpty());
    }

    // An entry the loader cannot read shows the error box and changes nothing.
    void unreadableFile() {
        TestEnv env;
        BoxScript boxes;
        QVERIFY(QDir(env.programFolder()).mkdir("DATASET.vrl"));
        shared().DataName[1] = "before";
        const std::optional<AppError> loadError = DataSetLoader::DATASET_Get();
        QVERIFY(loadError);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(shared().DataName[1], QStringLiteral("before"));
        // The start-up step shows it and goes on.
        QVERIFY(!DataDesignSteps::loadDataDesign());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().at(0).text.contains("      "));
        QCOMPARE(boxes.shown().at(0).text, errorBoxText(*loadError));
        QCOMPARE(shared().DataName[1], QStringLiteral("before"));

        AppError error;
        QVERIFY(!DataSetFile::write(DataDesign::build(DataDesignEntries::initial()), &error));
        QVERIFY(error.number != 0);
    }
};

// The generated moc code needs the full class declaration, which lives in this source file, so its
// include has to stay below the class.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
