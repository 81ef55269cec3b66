#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the condition guard takes after NOT and what it refuses there, as one table for every
// road an operator's condition comes by. In each condition "%1" stands for the name of data
// field 1 and "%2" for a folder that a refused call would write into.
//
// Columns: "condition" (QString, the text after "where"), "expected" (QStringList, data field 1
// of the rows it selects among the fixture's persons, sorted), "refusal" (QString, a part of
// the refusal's description; empty when the condition is taken).
//
// The fixture's persons, data field 1 and 차수: 20060001 (none), 20070001 (1), 20070002 (2),
// 20070003 (3), 20070004 (4), 20070005 (0).
namespace NotConditions {

void addRows();

// Runs the current row's condition, its "%1" and "%2" filled, through `road`, which gives data
// field 1 of the rows selected (or throws the refusal), and checks the outcome against the
// row; the folder stays empty.
void verify(const std::function<QStringList(const QString& condition)>& road);

}  // namespace NotConditions
