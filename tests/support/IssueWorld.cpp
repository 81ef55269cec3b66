/*
 * Building the world and opening the desk are two phases. The constructor fixes the design, the
 * day, the issue kind, the default settings and the card layouts; open() then writes the settings,
 * opens both shared connections and creates the desk. Settings therefore change between the two,
 * and show() needs the desk that open() kept.
 */
#include "support/IssueWorld.h"

#include <QComboBox>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "platform/odbc/DbConnection.h"
#include "platform/print/Printers.h"
#include "store/Clock.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/CardQueues.h"
#include "support/TableRows.h"

namespace {

// 학과 holds 40 characters: stripe values longer than track 2 takes.
void longDepartment(std::array<QString, 11>&) {
    shared().DataLen[2] = QStringLiteral("40");
}

void issueDay() {
    Clock::set([] { return QDateTime(QDate(2024, 5, 6), QTime(9, 30)); });
    Printers::reset();
    shared().IssueKind = QStringLiteral("PP");
}

}  // namespace

IssueWorld::IssueWorld(const QString& keyFlag) : world(keyFlag, longDepartment) {
    issueDay();
    world.settings.OutputDevice = QString::fromLatin1(CardQueues::Smart);
    world.settings.Price = QStringLiteral("500");
    world.settings.IssueCnt = QStringLiteral("1");
    CardQueues::writeFront(world.env.programFolder(), QStringLiteral("1#가로#N##"));
    CardQueues::writeBack(world.env.programFolder());
}

// Repeats only the shared-state half of the constructor, in the same order: the design first, then
// the day. Settings and layout files stay as they are.
void IssueWorld::useIssueState(const QString& keyFlag) {
    DeskWorld::useDesign(keyFlag, longDepartment);
    issueDay();
}

// This body runs before `world` is destroyed, so the connections are released first.
IssueWorld::~IssueWorld() {
    shared().UserConn.reset();
    shared().IssueConn.reset();
    Clock::set({});
}

FrmInput* IssueWorld::open() {
    world.writeSettings();
    shared().UserConn = ConnectModule::openDataSource(ConnectModule::UserDataSource());
    shared().IssueConn = ConnectModule::openDataSource(ConnectModule::IssueDataSource());
    desk = world.open();
    if (desk)
        desk->cmbFormName->setCurrentText(QStringLiteral("card.cdf"));
    return desk;
}

// An `autoId` of 0 counts as not given; with 7, the key 7 is searched and `fieldOne` is ignored.
void IssueWorld::show(const QString& fieldOne, int autoId) {
    desk->searchFor(autoId ? PersonSearch::byKey(autoId) : PersonSearch::byFieldOne(fieldOne));
}

QList<QVariantMap> IssueWorld::issueRows(const QString& orderBy) {
    return tableRows(world.issues(), QStringLiteral("\"ISSUE_TBL\""), orderBy);
}

QList<QVariantMap> IssueWorld::personRows(const QString& orderBy) {
    return tableRows(world.users(), QStringLiteral("\"USER_TBL\""), orderBy);
}
