/*
 * Exercises path mapping, record files and the single-instance lock on a real file system. Each
 * test creates its own TestEnv first, because the program folder that Paths returns lies below
 * that environment's root. The checks look at what is on disk afterwards: names, contents,
 * permission bits and leftover files.
 */
#include <QtTest>

#include <sys/stat.h>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/SingleInstance.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

class TestFiles : public QObject {
    Q_OBJECT
  private slots:
    void programFolderFollowsXdg() {
        TestEnv env;
        QCOMPARE(Paths::programFolder(), env.root() + "/carddesk/Vq");
        // The folder Vq on drive C stands for the program folder, while a file directly on the
        // drive lands one level above it, in carddesk. The drive letter may be in either case.
        QCOMPARE(Paths::mapWindowsPath("C:\\Vq\\image.jpg"), env.root() + "/carddesk/Vq/image.jpg");
        QCOMPARE(Paths::mapWindowsPath("c:\\bartemp.bmp"), env.root() + "/carddesk/bartemp.bmp");
        QCOMPARE(Paths::inProgramFolder("UnivDB\\USER.mdb"),
                 env.root() + "/carddesk/Vq/UnivDB/USER.mdb");
    }

    void foldersAreOwnerOnly() {
        TestEnv env;
        const QString deep = env.root() + "/a/b/c";
        QVERIFY(Paths::ensureFolder(deep));
        // The intermediate folders are checked as well as the last one: each level that
        // ensureFolder creates must have mode 0700.
        for (const QString& level : {env.root() + "/a", env.root() + "/a/b", deep}) {
            // The struct keyword is required because the function stat hides the type of the same
            // name.
            struct stat st {};
            QCOMPARE(stat(level.toLocal8Bit().constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0700u);
        }
        // The parent x does not exist yet, so creating x/y must fail; creating x itself is a
        // single level and works.
        QVERIFY(!Paths::createFolderOneLevel(env.root() + "/x/y"));
        QVERIFY(Paths::createFolderOneLevel(env.root() + "/x"));
    }

    void findIgnoringCase_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << QStringList{"DATASET.vrl"} << "DATASET.vrl"
                               << "DATASET.vrl";
        QTest::newRow("variant") << QStringList{"dataset.VRL"} << "DATASET.vrl"
                                 << "dataset.VRL";
        // Both spellings can exist side by side on a case-sensitive file system, and then the
        // exact one must be found even though another entry also matches.
        QTest::newRow("exact wins") << QStringList{"a.cfg", "A.cfg"} << "A.cfg"
                                    << "A.cfg";
        QTest::newRow("absent") << QStringList{"other"} << "DATASET.vrl"
                                << "";
    }
    void findIgnoringCase() {
        QFETCH(QStringList, entries);
        QFETCH(QString, wanted);
        QFETCH(QString, found);
        TestEnv env;
        for (const QString& e : entries)
            env.writeFile(e, "x");
        // The two lookups differ when nothing matches: findInFolder returns an empty name, while
        // lookUp still returns a full path ending in the wanted name.
        QCOMPARE(Paths::findInFolder(env.programFolder(), wanted), found);
        QCOMPARE(Paths::lookUp(env.programFolder(), wanted),
                 env.programFolder() + u'/' + (found.isEmpty() ? wanted : found));
    }

    void shortFileReadsAsBlanks() {
        TestEnv env;
        env.writeFile("r.cfg", "AB");
        // Two bytes are stored and five requested, so three blanks are added. fileSize keeps the
        // true length of 2, which lets a caller tell a short file from one padded on disk.
        const auto r = RecordFile::readRecord(Paths::inProgramFolder("r.cfg"), 5);
        QVERIFY(r);
        QCOMPARE(r->bytes, QByteArray("AB   "));
        QCOMPARE(r->fileSize, 2);
        AppError error;
        // A missing file is an error and is not read as a record of blanks.
        QVERIFY(!RecordFile::readRecord(Paths::inProgramFolder("none.cfg"), 5, &error));
        QCOMPARE(error.number, AppError::FileNotFound);
    }

    // A write replaces the one file its name stands for and never deletes another: the
    // exact name first, else a case variant in place, keeping its name.
    void writeTouchesOnlyTheNamedFile_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("written");
        QTest::newRow("exact name, variant beside it")
            << QStringList{"Card.cdf", "CARD.cdf"} << "Card.cdf"
            << "Card.cdf";
        QTest::newRow("only a variant") << QStringList{"username.CFG"} << "USERNAME.cfg"
                                        << "username.CFG";
        // With no exact name, one of the variants is overwritten, here CARD.cdf, which comes
        // before card.CDF in byte order; the other keeps its content.
        QTest::newRow("several variants, no exact name")
            << QStringList{"CARD.cdf", "card.CDF"} << "Card.cdf"
            << "CARD.cdf";
        QTest::newRow("none") << QStringList{"Other.cdf"} << "Card.cdf"
                              << "Card.cdf";
    }
    void writeTouchesOnlyTheNamedFile() {
        QFETCH(QStringList, present);
        QFETCH(QString, named);
        QFETCH(QString, written);
        TestEnv env;
        // Each file holds its own name, so a swapped or overwritten file shows up in the
        // comparison below.
        for (const QString& name : present)
            env.writeFile(name, "old " + name.toLatin1());
        QVERIFY(RecordFile::writeAtomically(Paths::inProgramFolder(named), "new"));
        QCOMPARE(env.readFile(written), QByteArray("new"));
        for (const QString& name : present) {
            if (name != written)
                QCOMPARE(env.readFile(name), "old " + name.toLatin1());
        }
        // The folder may gain at most the written name. For the row "none" that makes two files,
        // Card.cdf and Other.cdf; in the other rows the list stays the same.
        QStringList expected = present;
        if (!expected.contains(written))
            expected << written;
        expected.sort();
        // Hidden entries are listed too, so a temporary file with a leading dot left by the write
        // would fail the comparison. Sorting both sides makes the order agree.
        QCOMPARE(QDir(env.programFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 expected);
        struct stat st {};
        QCOMPARE(stat(Paths::inProgramFolder(written).toLocal8Bit().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void writeIntoAMissingFolderFails() {
        TestEnv env;
        AppError error;
        // The write does not create the folder; it fails and fills in both the number and the
        // description.
        QVERIFY(!RecordFile::writeAtomically(env.root() + "/missing/x.cfg", "y", &error));
        QVERIFY(error.number != 0);
        QVERIFY(!error.description.isEmpty());
    }

    void lockFileIsOwnerOnly() {
        TestEnv env;
        // With a umask of 0 nothing masks the mode bits, so 0600 can only come from the mode the
        // lock itself sets. The umask belongs to the whole process and is restored before the
        // first check, since a failing check returns at once.
        const mode_t umaskBefore = ::umask(0);
        SingleInstance instance(env.programFolder());
        const bool acquired = instance.acquire();
        ::umask(umaskBefore);
        QVERIFY(acquired);
        struct stat st {};
        QCOMPARE(stat((env.programFolder() + "/carddesk.lock").toLocal8Bit().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        instance.release();
    }

    void shortWriteIsAFailureAndKeepsTheOldFile() {
        TestEnv env;
        const QString path = Paths::inProgramFolder("ISSUESETTING.cfg");
        QVERIFY(RecordFile::writeAtomically(path, QByteArray(223, 'a')));
        AppError error;
        {
            // The failure is confined to this block, so it has ended before the checks below touch
            // the disk.
            WriteFailure full(100);
            QVERIFY(!RecordFile::writeAtomically(path, QByteArray(223, 'b'), &error));
        }
        // The old content must survive in full, with no mix of a and b, and the listing must show
        // no partial file beside it.
        QCOMPARE(env.readFile("ISSUESETTING.cfg"), QByteArray(223, 'a'));
        QCOMPARE(QDir(env.programFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"ISSUESETTING.cfg"});
        QVERIFY(error.description.contains("ISSUESETTING.cfg"));
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
