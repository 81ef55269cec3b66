/*
 * Follows the two settings files, ISSUESETTING.cfg and USERNAME.cfg, from their bytes on disk to
 * the values the program uses. Most tests write a file into a fresh TestEnv, call
 * SettingsStep::loadSettings() and compare the fields of shared(), while a BoxScript made
 * beforehand records the message boxes shown. As shared() outlives a single load, some tests put
 * an old value there first to see it replaced. The last test sets the clock by hand and checks the
 * date text.
 */
#include <QtTest>

#include "platform/Codepage.h"
#include "shell/SettingsStep.h"
#include "store/Clock.h"
#include "store/SettingsLoader.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"

namespace {
// A VIRSET record assembled field by field from raw bytes.
QByteArray record(const QList<QByteArray>& fields) {
    // Widths in file order, 223 bytes in all: field 1 starts at byte 20, field 3 at byte 90, and
    // field 11, the one-byte flag, is byte 222.
    const QList<int> widths = {20, 30, 40, 3, 10, 2, 4, 20, 10, 80, 3, 1};
    QByteArray bytes;
    for (int i = 0; i < widths.size(); ++i) {
        // Fields left out become blanks and long ones are cut, so every later field keeps its
        // offset. "Scanner", 7 bytes, gets 13 blanks.
        QByteArray f = i < fields.size() ? fields[i] : QByteArray();
        f = f.left(widths[i]);
        f.append(QByteArray(widths[i] - f.size(), ' '));
        bytes += f;
    }
    return bytes;
}
}  // namespace

class TestSettingsLoader : public QObject {
    Q_OBJECT
  private slots:
    void printPathFlag_data() {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QString>("issueKind");
        QTest::newRow("Y") << QByteArray("Y") << "PP";
        QTest::newRow("N") << QByteArray("N") << "P";
        QTest::newRow("lower y") << QByteArray("y") << "P";
        QTest::newRow("blank") << QByteArray(" ") << "P";
        // The length is given because a bare "\0" would make an empty array, which record() fills
        // with a blank, and the row would repeat the one before.
        QTest::newRow("NUL") << QByteArray("\0", 1) << "P";
    }
    void printPathFlag() {
        QFETCH(QByteArray, flag);
        QFETCH(QString, issueKind);
        TestEnv env;
        BoxScript boxes;
        QList<QByteArray> fields(12);
        fields[11] = flag;
        env.writeFile("ISSUESETTING.cfg", record(fields));
        SettingsStep::loadSettings();
        QCOMPARE(shared().IssueKind, issueKind);
        QVERIFY(boxes.shown().isEmpty());
    }

    void fieldsTakenBare() {
        TestEnv env;
        BoxScript boxes;
        QList<QByteArray> fields(12);
        fields[0] = "Scanner";
        // Two blanks, eight characters, three NULs and two blanks make 15 bytes; without the
        // length the array would end at the first NUL. The loader has to strip blanks and NULs in
        // any mixture.
        fields[1] = QByteArray("  SMART-51\0\0\0  ", 15);
        fields[3] = "3";
        // record() cuts this field at 80 bytes, so the test's root has to be short enough for the
        // whole path to fit.
        fields[9] = (env.root() + "/photos").toUtf8();
        fields[10] = "12";
        env.writeFile("ISSUESETTING.cfg", record(fields));
        SettingsStep::loadSettings();
        QCOMPARE(shared().InputDevice, "Scanner");
        QCOMPARE(shared().OutputDevice, "SMART-51");
        QCOMPARE(shared().IssueCnt, "3");
        QCOMPARE(shared().CRPaper, "12");
        QCOMPARE(shared().ImagePath, env.root() + "/photos");
        QVERIFY(shared().PicRate.isEmpty());
        // The photo folder is created one level deep; the settings file is not touched.
        QVERIFY(QFileInfo(env.root() + "/photos").isDir());
        QCOMPARE(env.readFile("ISSUESETTING.cfg"), record(fields));
        QVERIFY(boxes.shown().isEmpty());
    }

    void photoFolderWithoutParentShowsOneBox() {
        TestEnv env;
        BoxScript boxes;
        QList<QByteArray> fields(12);
        fields[1] = "SMART";
        // Here the parent folder is missing too, so creating one level cannot succeed. The box
        // reports that, and the parent must not appear as a side effect.
        fields[9] = (env.root() + "/no/photos").toUtf8();
        env.writeFile("ISSUESETTING.cfg", record(fields));
        SettingsStep::loadSettings();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(!QFileInfo::exists(env.root() + "/no"));
        QCOMPARE(shared().OutputDevice, "SMART");  // the loader went on
    }

    void koreanFieldCutAtBoundary() {
        TestEnv env;
        BoxScript boxes;
        VirSet settings;
        // 16 Hangul syllables are 32 bytes: the 30-byte printer field keeps 15 of them.
        settings.OutputDevice = QString(16, QChar(0xD55C));
        QVERIFY(SettingsFiles::writeVirSet(settings));
        // The cut value must not change the record's length, or the fields behind it would shift.
        QCOMPARE(env.readFile("ISSUESETTING.cfg").size(), VirSet::Size);
        SettingsStep::loadSettings();
        QCOMPARE(shared().OutputDevice, QString(15, QChar(0xD55C)));
    }

    // A missing file is reported in a box; an empty one counts as present and loads silently. Both
    // leave the settings empty.
    void missingAndEmptyFile_data() {
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("boxes");
        QTest::newRow("missing") << false << 1;
        QTest::newRow("empty") << true << 0;
    }
    void missingAndEmptyFile() {
        QFETCH(bool, create);
        QFETCH(int, boxes);
        TestEnv env;
        BoxScript script;
        if (create)
            env.writeFile("ISSUESETTING.cfg", QByteArray());
        // Must be gone after the load, which shows that a setting without a value is cleared and
        // not left as it was.
        shared().OutputDevice = "stale";
        // The loader tells, the start-up step shows.
        QCOMPARE(SettingsLoader::UnivName_Get().fileMissing, !create);
        QVERIFY(script.shown().isEmpty());
        SettingsStep::loadSettings();
        QCOMPARE(script.shown().size(), boxes);
        if (boxes) {
            QCOMPARE(script.shown().first().text, u"환경설정 화일을 찾을 수 없습니다."_qs);
            QCOMPARE(script.shown().first().icon, MsgIcon::Critical);
        }
        QVERIFY(shared().OutputDevice.isEmpty());
        QCOMPARE(shared().IssueKind, "P");
    }

    // A file cut short reads as far as it goes; the missing fields are empty.
    void shortFileReadsAsFarAsItGoes() {
        TestEnv env;
        BoxScript boxes;
        QList<QByteArray> fields(12);
        fields[0] = "Scanner";
        fields[1] = "SMART-51";
        fields[3] = "3";
        fields[11] = "Y";
        // 28 bytes hold the first field and the eight characters of "SMART-51", without their
        // padding. The count at byte 90 and the "Y" at byte 222 are lost, hence the empty IssueCnt
        // and the kind "P".
        env.writeFile("ISSUESETTING.cfg", record(fields).left(20 + 8));
        shared().IssueCnt = "0";
        SettingsStep::loadSettings();
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(shared().InputDevice, "Scanner");
        QCOMPARE(shared().OutputDevice, "SMART-51");
        QVERIFY(shared().IssueCnt.isEmpty());
        QCOMPARE(shared().IssueKind, "P");
    }

    // The settings file under another letter case is the settings file, for presence and
    // reading alike.
    void caseVariantIsTheSettingsFile() {
        TestEnv env;
        BoxScript script;
        QList<QByteArray> fields(12);
        fields[1] = "SMART";
        env.writeFile("issuesetting.cfg", record(fields));
        QVERIFY(SettingsFiles::present(VirSet::FileName));
        SettingsStep::loadSettings();
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(shared().OutputDevice, QStringLiteral("SMART"));

        // Four bytes with no padding, so this also reads a name file shorter than its record.
        env.writeFile("username.CFG", "Kept");
        QVERIFY(SettingsFiles::present(UnivInfo::FileName));
        QCOMPARE(SettingsFiles::readUnivInfo(FieldReading::Loader)->UnivName,
                 QStringLiteral("Kept"));
    }

    void univInfoRecord() {
        TestEnv env;
        // 2 blanks, 10 bytes for five syllables and 38 NULs make 50 bytes, the room for 25
        // syllables that the second half of the test fills.
        env.writeFile("USERNAME.cfg",
                      QByteArray("  ") + Cp949::encode(u"한국대학교"_qs) + QByteArray(38, '\0'));
        const auto loader = SettingsFiles::readUnivInfo(FieldReading::Loader);
        QVERIFY(loader);
        QCOMPARE(loader->UnivName, u"한국대학교"_qs);
        // 30 Hangul syllables are 60 bytes: 25 fit.
        QVERIFY(SettingsFiles::writeUnivInfo({QString(30, QChar(0xAC00))}));
        QCOMPARE(env.readFile("USERNAME.cfg").size(), UnivInfo::Size);
        QCOMPARE(SettingsFiles::readUnivInfo(FieldReading::Dialog)->UnivName,
                 QString(25, QChar(0xAC00)));
    }

    void todayGet_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("single digits") << QDate(2026, 1, 5) << "20260105";
        QTest::newRow("double digits") << QDate(2025, 12, 31) << "20251231";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "20240229";
    }
    void todayGet() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // The last second of the day is still that day.
        Clock::set([date] { return QDateTime(date, QTime(23, 59, 59)); });
        QCOMPARE(Clock::Today_Get(), text);
        // An empty function brings back the real clock, which the next line checks; left set, the
        // fixed time would reach later rows.
        Clock::set({});
        QCOMPARE(Clock::Today_Get(), QDate::currentDate().toString("yyyyMMdd"));
    }
};

// Only a QCoreApplication is made, so code reached from here must not create widgets or pixmaps.
QTEST_GUILESS_MAIN(TestSettingsLoader)
#include "tst_settingsloader.moc"
