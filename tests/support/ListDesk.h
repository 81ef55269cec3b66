#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DeskWorld;
class FrmInput;
class ListSpread;

// The issue desk in list mode, as the list tests drive it.
namespace ListDesk {

// Opens the desk over a world whose shared person connection is open, as after start-up.
// The connection is the test's to reset.
FrmInput* open(DeskWorld& world);

// Lists persons as the operator does: the list-mode button, a condition typed into the
// builder, its search button.
void listThrough(FrmInput* desk, const QString& condition);
// Every person ("전체").
void listAll(FrmInput* desk);

// The texts of one column of the list, rows from 1 down.
QStringList column(const ListSpread* list, int column);
QList<int> ticks(const ListSpread* list);
void tick(ListSpread* list, const QList<int>& rows);

// Whether the desk shows its list-mode control set.
bool listModeShown(const FrmInput* desk);

}  // namespace ListDesk
