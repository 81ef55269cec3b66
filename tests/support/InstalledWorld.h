#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "store/DataSet.h"
#include "store/TableSchema.h"
#include "support/TestEnv.h"

// One installation as the start-up leaves it: its own program folder and odbc.ini (TestEnv),
// a data design stored in DATASET.vrl and loaded, both databases made by DatabaseCreation
// behind their registered data sources "USER_한국대" and "ISSUE_한국대", the shared
// connections open, and a script for the message boxes.
class InstalledWorld {
  public:
    // 학번 (10), 학과 (20), 성명 (5) and DATA4 ... DATA10 (10 each).
    static DataSet design(const QString& keyFlag = QStringLiteral("Y"));

    explicit InstalledWorld(const DataSet& stored = design());

    TestEnv env;
    BoxScript boxes;

    // What the next start does with the files as they are: the organisation name, the stored
    // design loaded, the missing databases made, both connections opened. False (with the
    // failure recorded by QtTest) when a step fails.
    bool start();

    // Rows of a table read straight from its file, in the order they were stored; a null value
    // reads "NULL". Empty when the file is missing.
    QList<QStringList> rows(TableSchema::Table table, const QStringList& columns) const;
    // The columns of the table in its file, in order.
    QStringList columns(TableSchema::Table table) const;
    // A row straight into the file: values in the order of `columns`.
    void insert(TableSchema::Table table, const QStringList& columns,
                const QVariantList& values) const;
    QString databaseFile(TableSchema::Table table) const;
};
