/*
 * Drives the desk's list mode as an operator would and reads the list back. listThrough() answers
 * the condition dialog, listAll() does so with one fixed condition, and column(), ticks() and
 * tick() work on the rows, which count from 1.
 */
#include "support/ListDesk.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "desk/FrmInput.h"
#include "desk/ListSpread.h"
#include "desk/frmDataQry.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

FrmInput* ListDesk::open(DeskWorld& world) {
    shared().UserConn = ConnectModule::openDataSource(ConnectModule::UserDataSource());
    return world.open();
}

void ListDesk::listThrough(FrmInput* desk, const QString& condition) {
    // Queued before the click, because the click does not return while the modal dialog is open;
    // the dialog's event loop runs this.
    QTimer::singleShot(0, [condition] {
        auto* builder = qobject_cast<frmDataQry*>(QApplication::activeModalWidget());
        QVERIFY(builder);
        builder->TxtQuery->setPlainText(condition);
        builder->SSComOk->click();
    });
    desk->SSComloss->click();
}

void ListDesk::listAll(FrmInput* desk) {
    listThrough(desk, QStringLiteral("전체"));
}

QStringList ListDesk::column(const ListSpread* list, int column) {
    QStringList texts;
    for (int r = 1; r <= list->rowCount(); ++r)
        texts << list->text(column, r);
    return texts;
}

QList<int> ListDesk::ticks(const ListSpread* list) {
    QList<int> values;
    for (int r = 1; r <= list->rowCount(); ++r)
        values << list->tick(r);
    return values;
}

void ListDesk::tick(ListSpread* list, const QList<int>& rows) {
    for (int r : rows)
        list->setTick(r, 1);
}

bool ListDesk::listModeShown(const FrmInput* desk) {
    // isVisibleTo() asks whether a widget would show if the desk did, so this also works with the
    // desk itself hidden.
    return desk->SSpSearchData->isVisibleTo(desk) && !desk->SSpData->isVisibleTo(desk) &&
           desk->SSComClose->isVisibleTo(desk) && !desk->SSComloss->isVisibleTo(desk);
}
