#include <QtTest>

#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "desk/FrmInput.h"
#include "desk/ServerRefusal.h"
#include "platform/odbc/DbConnection.h"
#include "store/Clock.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"
#include "support/ServerFixture.h"
#include "support/TableRows.h"

namespace {

const QString kServer = QStringLiteral("server");
const QString kFile = QStringLiteral("file");

}  // namespace

// The desk's save of a new person on the site's database, a server or the SQLite file, under
// both key flags: the row is stored once with the key the database gave it, and a save that
// fails stores nothing, so that pressing save again leaves one row.
class TestNewPersonSave : public QObject {
    Q_OBJECT

    std::optional<DeskWorld> world_;
    FrmInput* desk_ = nullptr;
    int sites_ = 0;
    bool server_ = false;

    QList<QVariantMap> rows() {
        return tableRows(world_->users(), u"\"USER_TBL\""_qs, u"\"학번\", \"성명\""_qs);
    }
    void typeNew(const QStringList& fields) {
        desk_->SSComNew->click();
        for (int i = 0; i < fields.size(); ++i)
            desk_->txtDATA[i]->setText(fields.at(i));
    }
    // A refusal of every insert of the person named 거절: a trigger of the database's kind.
    void refuseInserts() {
        if (server_) {
            QVERIFY2(ServerFixture::psql(
                         site(),
                         u"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ "
                         "BEGIN IF NEW.\"성명\" = '거절' THEN RAISE EXCEPTION 'no new persons'; "
                         "END IF; RETURN NEW; END $$; CREATE TRIGGER refuse BEFORE INSERT ON "
                         "\"USER_TBL\" FOR EACH ROW EXECUTE FUNCTION refuse();"_qs),
                     qPrintable(ServerFixture::error()));
        } else {
            world_->users().execute(
                u"CREATE TRIGGER refuse BEFORE INSERT ON USER_TBL WHEN NEW.\"성명\" = '거절' "
                "BEGIN SELECT RAISE(ABORT, 'no new persons'); END"_qs);
        }
    }
    QString site() const { return QStringLiteral("save%1").arg(sites_); }

  private slots:
    void init() {
        QFETCH(QString, where);
        QFETCH(QString, keyFlag);
        server_ = where == kServer;
        if (server_) {
            if (const auto reason = ServerFixture::unavailable())
                QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
        }
        world_.emplace(keyFlag);
        Clock::set([] { return QDateTime(QDate(2024, 5, 6), QTime(9, 30)); });
        if (server_) {
            // Names no earlier test registered: the driver manager keeps its look-ups a while.
            ++sites_;
            shared().UnivName = QStringLiteral("서버저장%1").arg(sites_);
            world_->writeSettings();
            QVERIFY2(ServerFixture::makeSite(site(), true), qPrintable(ServerFixture::error()));
            QVERIFY(ServerFixture::usePasswordFile(world_->env.root()));
        }
        shared().UserConn = ConnectModule::openDataSource(ConnectModule::UserDataSource());
        desk_ = world_->open();
        QVERIFY(desk_);
    }
    void cleanup() {
        shared().UserConn.reset();
        desk_ = nullptr;
        world_.reset();
        Clock::set({});
        qunsetenv("PGPASSFILE");
    }

    void saved_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("keyFlag");
        for (const QString& where : {kServer, kFile})
            for (const char* key : {"Y", "N"})
                QTest::newRow(qPrintable(where + u' ' + QLatin1String(key))) << where << key;
    }
    // One row, no message, and the desk shows the row it made.
    void saved() {
        QFETCH(QString, keyFlag);
        world_->addPerson({"1000", "경영", "먼저"});
        typeNew({"2001", "법학", "새사람"});
        desk_->SSComSave->click();
        QVERIFY2(world_->boxes.shown().isEmpty(), qPrintable(world_->boxes.texts().join(" / ")));
        const QList<QVariantMap> all = rows();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(1).value(u"성명"_qs).toString(), u"새사람"_qs);
        QCOMPARE(all.at(1).value(u"등록일자"_qs).toString(), u"20240506"_qs);
        if (keyFlag == u"N") {
            const int made = all.at(1).value(u"Auto_ID"_qs).toInt();
            QVERIFY(made != all.at(0).value(u"Auto_ID"_qs).toInt());
            QCOMPARE(desk_->CurAutoID, made);
        }
        QCOMPARE(desk_->txtDATA[2]->text(), u"새사람"_qs);
        QVERIFY(desk_->EditMode.isEmpty());
        QVERIFY(!desk_->NewFlag);
    }

    void failedThenSaved_data() { saved_data(); }
    // The database refuses the insert: nothing stored, the number told; the same entry saved
    // again once the database takes it stores it once, and a third press only updates it.
    void failedThenSaved() {
        refuseInserts();
        typeNew({"2001", "법학", "거절"});
        desk_->SSComSave->click();
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY2(world_->boxes.texts().first().contains(u"no new persons"_qs),
                 qPrintable(world_->boxes.texts().first()));
        QVERIFY(QRegularExpression(u"^\\d+   "_qs).match(world_->boxes.texts().first()).hasMatch());
        QCOMPARE(rows().size(), 0);
        QCOMPARE(desk_->EditMode, u"ADD"_qs);

        desk_->txtDATA[2]->setText(u"받음"_qs);
        desk_->SSComSave->click();
        desk_->SSComSave->click();
        QCOMPARE(world_->boxes.shown().size(), 1);
        const QList<QVariantMap> all = rows();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.at(0).value(u"성명"_qs).toString(), u"받음"_qs);
    }

    void duplicateToldPlainly_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("keyFlag");
        QTest::newRow("server") << kServer << "Y";
    }
    // Another desk stores the same data field 1 between the desk's look-up and its insert
    // (here a trigger does it within the insert): the number stays, the words are plain, and
    // the failed insert takes nothing with it.
    void duplicateToldPlainly() {
        QVERIFY2(
            ServerFixture::psql(site(),
                                u"CREATE FUNCTION other_desk() RETURNS trigger LANGUAGE plpgsql "
                                "AS $$ BEGIN IF NEW.\"성명\" = '늦음' THEN INSERT INTO "
                                "\"USER_TBL\" (\"학번\", \"성명\") VALUES (NEW.\"학번\", '먼저'); "
                                "END IF; RETURN NEW; END $$; CREATE TRIGGER other_desk BEFORE "
                                "INSERT ON \"USER_TBL\" FOR EACH ROW EXECUTE FUNCTION "
                                "other_desk();"_qs),
            qPrintable(ServerFixture::error()));
        typeNew({"2001", "법학", "늦음"});
        desk_->SSComSave->click();
        QCOMPARE(world_->boxes.texts(),
                 QStringList{u"3022   "_qs + ServerRefusal::duplicateKeyText()});
        QCOMPARE(rows().size(), 0);
        QCOMPARE(desk_->EditMode, u"ADD"_qs);
    }
};

QTEST_MAIN(TestNewPersonSave)
#include "tst_newpersonsave.moc"
