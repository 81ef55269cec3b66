/*
 * Runs the program backup against a freshly installed program folder and checks what lands on
 * disk, which message boxes appear and what becomes of the shared database connections. A typical
 * test queues the answer to the question, calls ProgramBackup::run and compares the target's tree
 * with an expected one. Each data row gets a world of its own, since a run may replace the
 * connections held in the shared state. Both connections have to be open again however a run ends,
 * so the tests that call run finish with that check.
 */
#include <QtTest>

#include <sys/stat.h>

#include <memory>

#include "platform/AppExit.h"
#include "platform/odbc/DbConnection.h"
#include "reports/ProgramBackup.h"
#include "store/SharedState.h"
#include "support/InstalledWorld.h"
#include "support/WriteFailure.h"

namespace {

const QString kChoose = QStringLiteral("백업 받을 폴더를 선택 후 작업 하십시요.");
const QString kSame =
    QStringLiteral("백업 받을 폴더가 현재 폴더와 같습니다.\n다시 선택 후 작업 하십시요.");
const QString kDone = QStringLiteral("백업 작업이 완료되었습니다.");

// The target stands directly before the text, without a blank, and is passed here as typed apart
// from surrounding blanks.
QString question(const QString& target) {
    return target + QStringLiteral("폴더에 현재 프로젝트를 백업하시겠습니까?");
}

// Every entry below `folder`: files with their bytes, folders marked.
QMap<QString, QByteArray> treeOf(const QString& folder) {
    // Keyed by relative path and sorted, so two trees compare equal whatever order the iterator
    // visits them in. A folder that does not exist gives an empty map, which failedCopy relies on
    // for its new target.
    QMap<QString, QByteArray> tree;
    // Hidden entries are listed too, so a dot file left inside a target shows up as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        // The trailing slash keeps a folder apart from a file of the same name: "UnivDB/" against
        // "UnivDB".
        if (it.fileInfo().isDir()) {
            tree.insert(relative + u'/', "<folder>");
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                tree.insert(relative, file.readAll());
        }
    }
    return tree;
}

// Permission bits of the entry itself; lstat does not follow a link. A regular file's 0100600
// masked with 07777 gives 0600. When lstat fails the zeroed struct yields 0, which matches none of
// the expected modes.
unsigned modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

}  // namespace

class TestProgramBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalledWorld> world;

    QString root() const { return world->env.root(); }
    QString program() const { return world->env.programFolder(); }
    // The program folder's own files beside the databases.
    void addProgramFiles() {
        // A file at the top and two in subfolders, one of them with a Korean name, so that the
        // tree comparisons cover nested folders as well.
        world->env.writeFile("USERNAME.cfg", "한국대");
        world->env.writeFile("Cards/앞면.cdf", "HEAD#1#");
        world->env.writeFile("Images/sample.jpg", QByteArray(5000, 'x'));
    }
    void verifyConnectionsOpen() {
        // The pointer is tested first, so a missing connection is a failed check and not a crash.
        // A failed QVERIFY leaves just this helper; the calling test runs on, already marked as
        // failed.
        QVERIFY(shared().UserConn && shared().UserConn->isOpen());
        QVERIFY(shared().IssueConn && shared().IssueConn->isOpen());
        // They reach their tables.
        shared().UserConn->query("SELECT * FROM USER_TBL");
        shared().IssueConn->query("SELECT * FROM ISSUE_TBL");
    }
    // No temporary folder is left beside `destination`.
    void verifyNoTemporary(const QString& destination) {
        // The filter is a wildcard, not a regular expression: a leading dot, then "backup"
        // anywhere in the name. It looks in the folder that holds the destination, so for
        // root/백업/오늘 it searches root/백업.
        const QStringList hidden =
            QDir(QFileInfo(destination).path())
                .entryList({".*backup*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u' ')));
    }

  private slots:
    // Qt Test calls this before every data row too, so no row sees the files or connections of the
    // one before.
    void init() {
        world = std::make_unique<InstalledWorld>();
        addProgramFiles();
    }
    // Torn down here and not by the next assignment in init, which would build the new world while
    // the old one still exists.
    void cleanup() { world.reset(); }

    // A target that is the program folder, however written, or whose destination is it or
    // lies inside it, is refused before anything is asked or closed.
    void refusals_data() {
        // In the targets "@" stands for the program folder; refusals() fills it in and puts the
        // root before the two link names.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << kChoose;
        QTest::newRow("blanks") << "   " << kChoose;
        QTest::newRow("program folder") << "@" << kSame;
        QTest::newRow("program folder between blanks") << "  @  " << kSame;
        QTest::newRow("with a trailing separator") << "@/" << kSame;
        QTest::newRow("through ..") << "@/UnivDB/.." << kSame;
        QTest::newRow("a folder inside it") << "@/UnivDB" << kSame;
        QTest::newRow("a new folder inside it") << "@/Backup/today" << kSame;
        // A target ending in a separator receives a subfolder named like the program folder, as
        // the last row of newTarget_data shows. The parent with a separator therefore leads back
        // to the program folder itself.
        QTest::newRow("its parent with a separator") << "@/../" << kSame;
        QTest::newRow("a link to it") << "link" << kSame;
        QTest::newRow("a link to its parent with a separator") << "parentlink/" << kSame;
    }
    void refusals() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        QVERIFY(QFile::link(program(), root() + "/link"));
        QVERIFY(QFile::link(QFileInfo(program()).path(), root() + "/parentlink"));
        target.replace("@", program());
        if (target.startsWith("link") || target.startsWith("parentlink"))
            target = root() + u'/' + target;
        const auto before = treeOf(program());
        const auto userConn = shared().UserConn;

        ProgramBackup::run(target);
        // Exactly one text: the refusal came without the question before it.
        QCOMPARE(world->boxes.texts(), QStringList{message});
        QCOMPARE(treeOf(program()), before);
        // The same connection object as before, so it was not closed and replaced along the way.
        QCOMPARE(shared().UserConn, userConn);
        verifyConnectionsOpen();
    }

    void relativeTargetsResolveAgainstTheCurrentFolder() {
        const QString old = QDir::currentPath();
        QDir::setCurrent(program());
        const auto refusal = ProgramBackup::check("UnivDB/../");
        const auto allowed = ProgramBackup::check("../../elsewhere");
        // The current folder belongs to the whole process. It is restored before the comparisons
        // because a failing QCOMPARE returns at once.
        QDir::setCurrent(old);
        QCOMPARE(refusal, ProgramBackup::Refusal::SameFolder);
        QCOMPARE(allowed, ProgramBackup::Refusal::None);
    }

    // A new target receives the whole program folder, owner-only; the connections are new
    // and open afterwards.
    void newTarget_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("destination");
        QTest::newRow("new folder") << "@/백업/오늘"
                                    << "/백업/오늘";
        QTest::newRow("between blanks") << "  @/백업/오늘 "
                                        << "/백업/오늘";
        // The separator at the end decides: files go to /드라이브/Vq, while the question still names
        // /드라이브/.
        QTest::newRow("a drive root: a subfolder of the program folder's name") << "@/드라이브/"
                                                                                << "/드라이브/Vq";
    }
    void newTarget() {
        QFETCH(QString, target);
        QFETCH(QString, destination);
        QVERIFY(QDir().mkpath(root() + "/드라이브"));
        target.replace("@", root());
        destination = root() + destination;
        world->boxes.answer(MsgAnswer::Yes);
        // A copy of the handle, so that the old connection can still be compared and asked whether
        // it is closed once the shared state holds another.
        const auto oldConn = shared().UserConn;

        ProgramBackup::run(target);
        QCOMPARE(world->boxes.texts(), (QStringList{question(target.trimmed()), kDone}));
        QCOMPARE(treeOf(destination), treeOf(program()));
        // Equal trees alone would not show that the databases are part of the copy.
        QVERIFY(treeOf(destination).contains("UnivDB/USER.mdb"));
        // Checked for the top folder, a nested folder and files of two kinds. The suffix u matches
        // modeOf's return type, as QCOMPARE wants both sides of one type.
        QCOMPARE(modeOf(destination), 0700u);
        QCOMPARE(modeOf(destination + "/UnivDB"), 0700u);
        QCOMPARE(modeOf(destination + "/UnivDB/USER.mdb"), 0600u);
        QCOMPARE(modeOf(destination + "/Images/sample.jpg"), 0600u);
        verifyNoTemporary(destination);
        QVERIFY(shared().UserConn != oldConn);
        QVERIFY(!oldConn->isOpen());
        verifyConnectionsOpen();
    }

    // Into an earlier backup: files of the same name are replaced, other files stay.
    void existingTarget() {
        const QString target = root() + "/backup";
        QVERIFY(QDir().mkpath(target + "/UnivDB"));
        auto write = [&](const QString& relative, const QByteArray& bytes) {
            QFile file(target + u'/' + relative);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // One file the copy replaces, one at the top that it does not have, and one inside a
        // folder that both sides have.
        write("USERNAME.cfg", "old name");
        write("keep.txt", "mine");
        write("UnivDB/old.mdb", "an older database");
        world->boxes.answer(MsgAnswer::Yes);

        ProgramBackup::run(target);
        QCOMPARE(world->boxes.texts(), (QStringList{question(target), kDone}));
        // USERNAME.cfg is expected with the program's bytes, so "old name" has to be gone, while
        // the two added entries must survive.
        auto expected = treeOf(program());
        expected.insert("keep.txt", "mine");
        expected.insert("UnivDB/old.mdb", "an older database");
        QCOMPARE(treeOf(target), expected);
        verifyNoTemporary(target);
        verifyConnectionsOpen();
    }

    // A copy that cannot be written leaves a new target absent and an existing one as it
    // was; the connections are opened again before the error shows.
    void failedCopy_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new target") << false;
        QTest::newRow("existing target") << true;
    }
    void failedCopy() {
        QFETCH(bool, existing);
        const QString target = root() + "/backup";
        if (existing) {
            QVERIFY(QDir().mkpath(target + "/UnivDB"));
            // The content differs from the real database, so a replacement that was not undone
            // would show in the tree.
            QFile file(target + "/UnivDB/USER.mdb");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("yesterday");
        }
        const auto before = treeOf(target);
        // The data sources are written already; rewriting them would fail too.
        shared().OdbcRegister = false;
        world->boxes.answer(MsgAnswer::Yes);
        {
            // Ends with the block, before the checks. The connections are reopened inside run,
            // while writing still fails, hence the switched-off registration above.
            WriteFailure failure;
            ProgramBackup::run(target);
        }
        QCOMPARE(world->boxes.shown().size(), 2);
        const QString error = world->boxes.shown().at(1).text;
        QVERIFY2(error.startsWith("57 Cannot write "), qPrintable(error));
        // Needed beside the tree comparison: an absent folder and an empty one both give an empty
        // map.
        QCOMPARE(QFileInfo::exists(target), existing);
        QCOMPARE(treeOf(target), before);
        verifyNoTemporary(target);
        verifyConnectionsOpen();
    }

    // No: nothing is closed, copied or shown.
    void answeredNo() {
        const QString target = root() + "/backup";
        world->boxes.answer(MsgAnswer::No);
        // Both handles are kept, to show that neither connection was exchanged.
        const auto userConn = shared().UserConn;
        const auto issueConn = shared().IssueConn;
        ProgramBackup::run(target);
        QCOMPARE(world->boxes.texts(), QStringList{question(target)});
        QVERIFY(!QFileInfo::exists(target));
        verifyNoTemporary(target);
        QCOMPARE(shared().UserConn, userConn);
        QCOMPARE(shared().IssueConn, issueConn);
        verifyConnectionsOpen();
    }

    // A folder of the backup where the target has a file of that name: nothing is moved.
    void fileWhereTheCopyHasAFolder() {
        const QString target = root() + "/backup";
        QVERIFY(QDir().mkpath(target));
        QFile file(target + "/UnivDB");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a file");
        // Closed by hand, as the file object lives to the end of the test and its bytes must be on
        // disk before the tree is taken.
        file.close();
        const auto before = treeOf(target);
        world->boxes.answer(MsgAnswer::Yes);
        ProgramBackup::run(target);
        QCOMPARE(world->boxes.shown().size(), 2);
        // Only the number in front is compared; the blank after it keeps a longer number such as
        // 750 from matching.
        QVERIFY(world->boxes.shown().at(1).text.startsWith("75 "));
        QCOMPARE(treeOf(target), before);
        verifyNoTemporary(target);
        verifyConnectionsOpen();
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(TestProgramBackup)
#include "tst_programbackup.moc"
