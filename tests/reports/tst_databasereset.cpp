/*
 * Runs the three ways of resetting the databases, deleting them, making a new design and editing
 * the present one, against an installed world rebuilt for each run of a slot. An action asks
 * first, may open the design dialog, then builds new databases and asks the program to exit. The
 * slots fix the message boxes' answers beforehand, act, and compare files, tables, shared
 * connections and the exit request. Failures are forced at different points of that path, and
 * verifyUnchanged() then holds them to the same rule: all is as before and the program goes on.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "platform/AppExit.h"
#include "platform/odbc/DbConnection.h"
#include "reports/DatabaseReset.h"
#include "reports/MaintenanceSeams.h"
#include "shell/AppWiring.h"
#include "shell/FrmInputDesign.h"
#include "store/DataSet.h"
#include "store/DatabaseCreation.h"
#include "store/SharedState.h"
#include "support/DataDesignWatch.h"
#include "support/InstalledWorld.h"
#include "support/WriteFailure.h"

using Table = TableSchema::Table;

namespace {

const QString kDeleteQuestion =
    QStringLiteral("기존 DB를 삭제하면 다시 복구할 수 없습니다.\n계속 진행하겠습니까?");
const QString kRedesignQuestion =
    QStringLiteral("이 작업을 하면 기존 저장된 데이타(DB)는 삭제됩니다.\n계속 진행하겠습니까?");
// Begins with a space because it is joined to a first sentence. These constants are initialised
// from top to bottom, so it has to stand above the two that use it.
const QString kRestart = QStringLiteral(
    " 프로그램을 다시 시작해야 적용됩니다.\n프로그램을 종료합니다. 다시 시작하십시요.");
const QString kDeleted = QStringLiteral("삭제되었습니다.") + kRestart;
const QString kSaved = QStringLiteral("저장되었습니다.") + kRestart;

// The columns a user table should have, in order. With keyFlag "N" a column Auto_ID comes in
// front: "N" and {"사번"} give Auto_ID, 사번, 차수, 등록일자, 발급일자; "Y" gives the same without Auto_ID.
QStringList userColumns(const QString& keyFlag, const QStringList& names) {
    QStringList columns;
    if (keyFlag == "N")
        columns << "Auto_ID";
    return columns << names << "차수"
                   << "등록일자"
                   << "발급일자";
}

QStringList designNames(const DataSet& design) {
    QStringList names;
    for (const QString& name : design.DataName)
        names << name.trimmed();
    return names;
}

QStringList defaultNames() {
    QStringList names;
    for (int k = 1; k <= 10; ++k)
        names << QStringLiteral("데이타%1").arg(k);
    return names;
}

}  // namespace

class TestDatabaseReset : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalledWorld> world;
    // DATASET.vrl as init() found it, the yardstick for whether an action kept, restored or
    // replaced the design.
    QByteArray storedDesign;

    void addRows() {
        world->insert(Table::User, {"학번", "성명"}, {"1001", "김"});
        world->insert(Table::Issue, {"학번", "차수"}, {"1001", 1});
    }
    QByteArray designBytes() const { return world->env.readFile("DATASET.vrl"); }
    // The old databases with their rows, the old design, the program running with its
    // connections.
    void verifyUnchanged(const QByteArray& design) {
        // The expected bytes are a parameter because deleteWithAnUnbuildableDesign() stores a
        // different design first; the tables are still held against the installed one. A failed
        // check returns from this helper alone, though the slot is marked as failed.
        QCOMPARE(designBytes(), design);
        QCOMPARE(world->columns(Table::User),
                 userColumns("Y", designNames(InstalledWorld::design())));
        QCOMPARE(world->rows(Table::User, {"학번", "성명"}), (QList<QStringList>{{"1001", "김"}}));
        QCOMPARE(world->rows(Table::Issue, {"학번", "차수"}), (QList<QStringList>{{"1001", "1"}}));
        QVERIFY(!AppExit::requested());
        QVERIFY(shared().UserConn && shared().UserConn->isOpen());
        QVERIFY(shared().IssueConn && shared().IssueConn->isOpen());
        shared().UserConn->query("SELECT * FROM USER_TBL");
    }
    static DataSet unbuildable() {
        DataSet design = InstalledWorld::design();
        // 차수 is among the columns that userColumns() adds to each design, so the user table would
        // have it twice and cannot be created.
        design.DataName[3] = "차수";  // a second column of that name
        return design;
    }

  private slots:
    void initTestCase() { wireApplication(); }
    void init() {
        world = std::make_unique<InstalledWorld>();
        addRows();
        // Read after the world is installed and before any action; an empty result would make the
        // later comparisons worthless, hence the check.
        storedDesign = designBytes();
        QVERIFY(!storedDesign.isEmpty());
    }
    // Resetting here destroys the old world before init() builds the next; the assignment there
    // would otherwise have both alive for a moment.
    void cleanup() { world.reset(); }

    // Each action over the ways its design dialog closes: which files remain, with which
    // rows and design; then the next start opens tables of that design.
    void actions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialog");     // "saved", "window button", "end"
        QTest::addColumn<bool>("designKept");    // DATASET.vrl as it was
        QTest::addColumn<QStringList>("names");  // the design that holds; empty: none
        QTest::addColumn<QString>("keyFlag");
        QTest::addColumn<bool>("rowsKept");
        QTest::addColumn<QString>("closing");

        const QStringList old = designNames(InstalledWorld::design());
        // The same edits that actions() types into the dialog, field 1 here and field 0 below; the
        // two places have to agree.
        QStringList edited = old;
        edited[1] = "전공";
        QStringList fresh = defaultNames();
        fresh[0] = "사번";
        // Deleting keeps the design and rebuilds the tables empty, so the columns stay and the
        // rows go.
        QTest::newRow("delete") << "delete" << QString() << true << old << "Y" << false << kDeleted;
        QTest::newRow("new design saved") << "new"
                                          << "saved" << false << fresh << "N" << false << kSaved;
        // Without a saved design there is nothing to build from: the old design and both databases
        // go, and names stays empty.
        QTest::newRow("new design, window button")
            << "new"
            << "window button" << false << QStringList() << "" << false << kSaved;
        QTest::newRow("new design, end the program")
            << "new"
            << "end" << false << QStringList() << "" << false << QString();
        QTest::newRow("edited design saved")
            << "edited"
            << "saved" << false << edited << "Y" << false << kSaved;
        // Closing by the window button leaves the old design in force, yet the databases are still
        // rebuilt without rows.
        QTest::newRow("edited design, window button")
            << "edited"
            << "window button" << true << old << "Y" << false << kSaved;
        // The one case that keeps the rows; the program is asked to exit all the same, with no
        // closing message.
        QTest::newRow("edited design, end the program")
            << "edited"
            << "end" << true << old << "Y" << true << QString();
    }
    void actions() {
        QFETCH(QString, action);
        QFETCH(QString, dialog);
        QFETCH(bool, designKept);
        QFETCH(QStringList, names);
        QFETCH(QString, keyFlag);
        QFETCH(bool, rowsKept);
        QFETCH(QString, closing);

        // Meant for the action's own question, which comes before any from the dialog.
        world->boxes.answer(MsgAnswer::Yes);
        bool dialogSeen = false;
        if (!dialog.isEmpty()) {
            if (dialog != "window button")
                world->boxes.answer(MsgAnswer::Yes);  // the dialog's save or close question
            // Set up before the action starts, since the dialog opens and closes inside that call.
            whenDataDesignShown([&](FrmInputDesign* d) {
                // Set first: a failed check below leaves only this lambda, and dialogSeen must not
                // then claim that no dialog came.
                dialogSeen = true;
                // Nothing is gone while the dialog is open.
                QCOMPARE(designBytes(), storedDesign);
                QCOMPARE(world->rows(Table::User, {"학번"}), (QList<QStringList>{{"1001"}}));
                const bool fresh = action == "new";
                QCOMPARE(shared().DesignMode, fresh ? QString("3") : QString("2"));
                QCOMPARE(d->txtData[0]->text(), fresh ? QString("데이타1") : QString("학번"));
                if (dialog == "saved") {
                    if (fresh)
                        d->txtData[0]->setText("사번");
                    else
                        d->txtData[1]->setText("전공");
                    d->cmdOk->click();
                } else if (dialog == "end") {
                    d->cmdCancel->click();
                } else {
                    d->close();
                }
            });
        }
        if (action == "delete")
            DatabaseReset::deleteDatabases();
        else if (action == "new")
            DatabaseReset::newDesign();
        else
            DatabaseReset::editedDesign();

        QCOMPARE(dialogSeen, !dialog.isEmpty());
        const QStringList texts = world->boxes.texts();
        QCOMPARE(texts.first(), action == "delete" ? kDeleteQuestion : kRedesignQuestion);
        // Reduces the last box to one of the two closing messages or to nothing: when it was a
        // question, as after ending from the dialog, the result is empty and matches the empty
        // closing of that row.
        QCOMPARE(texts.last() == kSaved || texts.last() == kDeleted ? texts.last() : QString(),
                 closing);
        QVERIFY(AppExit::requested());

        QCOMPARE(designBytes() == storedDesign, designKept);
        // The design file and both databases exist together or not at all, so an empty names
        // stands for all three missing.
        const bool databases = !names.isEmpty();
        QCOMPARE(DataSetFile::present(), databases);
        QCOMPARE(QFileInfo::exists(world->databaseFile(Table::User)), databases);
        QCOMPARE(QFileInfo::exists(world->databaseFile(Table::Issue)), databases);
        if (databases) {
            const QStringList columns = userColumns(keyFlag, names);
            QCOMPARE(world->columns(Table::User), columns);
            QCOMPARE(world->columns(Table::Issue), QStringList(columns) << "수수료"
                                                                        << "구분");
            QCOMPARE(world->rows(Table::User, {names.at(0)}).size(), rowsKept ? 1 : 0);
            QCOMPARE(world->rows(Table::Issue, {names.at(0)}).size(), rowsKept ? 1 : 0);
        }

        // The next start: without a design it asks for one; otherwise it opens the tables
        // of the design that holds.
        AppExit::reset();
        if (!databases)
            return;
        QVERIFY(world->start());
        const auto users = shared().UserConn->query("SELECT * FROM USER_TBL");
        QStringList opened;
        for (int c = 0; c < users->columnCount(); ++c)
            opened << users->columnName(c);
        QCOMPARE(opened, userColumns(keyFlag, names));
        QCOMPARE(users->rowCount(), rowsKept ? 1 : 0);
    }

    void answeredNo_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("delete") << 0;
        QTest::newRow("new design") << 1;
        QTest::newRow("edited design") << 2;
    }
    void answeredNo() {
        QFETCH(int, action);
        world->boxes.answer(MsgAnswer::No);
        const auto userConn = shared().UserConn;
        // In the order of the action numbers in the data rows: 0 delete, 1 new, 2 edited.
        const std::function<void()> actions[] = {
            DatabaseReset::deleteDatabases, DatabaseReset::newDesign, DatabaseReset::editedDesign};
        actions[action]();
        QCOMPARE(world->boxes.shown().size(), 1);
        QCOMPARE(shared().UserConn, userConn);
        verifyUnchanged(storedDesign);
    }

    // The old file's journals go before the new file takes its name.
    void staleJournalsGo() {
        // SQLite gives these suffixes to the files beside a database and would take a leftover as
        // belonging to a new file of that name.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            world->env.writeFile(QStringLiteral("UnivDB/USER.mdb") + suffix, "stale");
        world->boxes.answer(MsgAnswer::Yes);
        DatabaseReset::deleteDatabases();
        QCOMPARE(world->boxes.texts().last(), kDeleted);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QVERIFY(!world->env.exists(QStringLiteral("UnivDB/USER.mdb") + suffix));
        AppExit::reset();
        QVERIFY(world->start());
        QCOMPARE(world->rows(Table::User, {"학번"}).size(), 0);
    }

    // A stored design that cannot make a table: the message, and everything stays.
    void deleteWithAnUnbuildableDesign() {
        AppError error;
        // Writing does not refuse the duplicate name; it only comes to light when the table is
        // built.
        QVERIFY(DataSetFile::write(unbuildable(), &error));
        const QByteArray damaged = designBytes();
        world->boxes.answer(MsgAnswer::Yes);
        const auto userConn = shared().UserConn;
        DatabaseReset::deleteDatabases();
        QCOMPARE(world->boxes.shown().size(), 2);
        QVERIFY2(world->boxes.texts().at(1).startsWith("40002 "),
                 qPrintable(world->boxes.texts().at(1)));
        QCOMPARE(shared().UserConn, userConn);
        verifyUnchanged(damaged);
    }

    // A saved design that fails to build, or a build that cannot be written: the old design
    // comes back, the old databases stay with their rows, and the program goes on.
    void failedBuild_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("unbuildable");  // else the disk takes no more bytes
        QTest::addColumn<QString>("number");
        QTest::newRow("new design that makes no table") << 1 << true << "40002 ";
        QTest::newRow("edited design that makes no table") << 2 << true << "40002 ";
        QTest::newRow("new design, full disk") << 1 << false << "40002 ";
        QTest::newRow("edited design, full disk") << 2 << false << "40002 ";
    }
    void failedBuild() {
        QFETCH(int, action);
        QFETCH(bool, unbuildable);
        QFETCH(QString, number);
        std::unique_ptr<WriteFailure> full;
        const auto oldSeam = maintenanceSeams().showDataDesign;
        // Stands in for the dialog: it stores a design itself and returns true, as if the user had
        // saved.
        maintenanceSeams().showDataDesign = [&] {
            AppError error;
            DataSet design = InstalledWorld::design();
            design.DataName[1] = "전공";
            // QVERIFY contains a plain return, which does not fit a lambda that returns bool; the
            // inner one returns nothing.
            [&] {
                QVERIFY(DataSetFile::write(unbuildable ? TestDatabaseReset::unbuildable() : design,
                                           &error));
            }();
            // The disk fills up only after the design is stored, so the failure falls on the
            // build. The guard belongs to the slot and not to the lambda, so it still holds when
            // the action goes on.
            if (!unbuildable)
                full = std::make_unique<WriteFailure>();
            return true;
        };
        world->boxes.answer(MsgAnswer::Yes);
        (action == 1 ? DatabaseReset::newDesign : DatabaseReset::editedDesign)();
        // The limit and the seam are undone before the first check, because a failed check returns
        // at once and the seam's lambda refers to locals of this slot.
        full.reset();
        maintenanceSeams().showDataDesign = oldSeam;
        QCOMPARE(world->boxes.shown().size(), 2);
        QVERIFY2(world->boxes.texts().at(1).startsWith(number),
                 qPrintable(world->boxes.texts().at(1)));
        verifyUnchanged(storedDesign);
        // No second name of the design is left behind.
        QCOMPARE(QDir(world->env.programFolder())
                     .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                     .filter("DATASET", Qt::CaseInsensitive),
                 QStringList{"DATASET.vrl"});
    }

    // A failure at the second database, after the first was built or put in place: both old
    // databases stay with their rows, the old design with them, and the program goes on. The
    // issue database's leftover that cannot be removed makes putting it in place fail.
    void secondDatabaseFails_data() {
        QTest::addColumn<int>("action");                 // 0 delete, 1 new design, 2 edited design
        QTest::addColumn<QString>("dialog");             // "saved", "window button"; empty: none
        QTest::addColumn<bool>("issueOnlyUnbuildable");  // else the leftover
        QTest::newRow("delete, issue database not put in place") << 0 << "" << false;
        QTest::newRow("new design, issue database not put in place") << 1 << "saved" << false;
        QTest::newRow("edited design, issue database not put in place") << 2 << "saved" << false;
        QTest::newRow("new design, window button, issue database not removed")
            << 1 << "window button" << false;
        QTest::newRow("new design, issue table not built") << 1 << "saved" << true;
        QTest::newRow("edited design, issue table not built") << 2 << "saved" << true;
    }
    void secondDatabaseFails() {
        QFETCH(int, action);
        QFETCH(QString, dialog);
        QFETCH(bool, issueOnlyUnbuildable);
        const QString leftover = DatabaseCreation::folder() + "/ISSUE.mdb-shm";
        if (!issueOnlyUnbuildable) {
            QVERIFY(QDir().mkpath(leftover));
            // With a file inside, the folder in the place of the side file resists a plain
            // removal, which is what stops the issue database from being put in place or removed.
            world->env.writeFile("UnivDB/ISSUE.mdb-shm/held", "x");
        }
        const auto oldSeam = maintenanceSeams().showDataDesign;
        maintenanceSeams().showDataDesign = [&] {
            if (dialog != "saved")
                return false;
            // With 수수료 the user table has it once and can be built, while the issue table, which
            // adds 수수료 itself, would have it twice.
            DataSet design = InstalledWorld::design();
            // Only the issue table has a column of that name already.
            design.DataName[1] = issueOnlyUnbuildable ? "수수료" : "전공";
            AppError error;
            [&] { QVERIFY(DataSetFile::write(design, &error)); }();
            return true;
        };
        world->boxes.answer(MsgAnswer::Yes);
        const std::function<void()> actions[] = {
            DatabaseReset::deleteDatabases, DatabaseReset::newDesign, DatabaseReset::editedDesign};
        actions[action]();
        maintenanceSeams().showDataDesign = oldSeam;
        QCOMPARE(world->boxes.shown().size(), 2);
        // Also true when no leftover was made, as removing a missing folder succeeds. It goes
        // before the databases are read again.
        QVERIFY(QDir(leftover).removeRecursively());
        verifyUnchanged(storedDesign);
        QCOMPARE(QDir(DatabaseCreation::folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"ISSUE.mdb", "USER.mdb"}));
        QCOMPARE(QDir(world->env.programFolder())
                     .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                     .filter("DATASET", Qt::CaseInsensitive),
                 QStringList{"DATASET.vrl"});
    }

    void deleteOnAFullDisk() {
        world->boxes.answer(MsgAnswer::Yes);
        {
            // No dialog stores a design here, so the limit can hold from the start, unlike in
            // failedBuild(); the block lifts it before the checks.
            WriteFailure full;
            DatabaseReset::deleteDatabases();
        }
        QCOMPARE(world->boxes.shown().size(), 2);
        verifyUnchanged(storedDesign);
        QCOMPARE(QDir(DatabaseCreation::folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"ISSUE.mdb", "USER.mdb"}));
    }
};

QTEST_MAIN(TestDatabaseReset)
#include "tst_databasereset.moc"
