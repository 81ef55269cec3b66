/*
 * Turns a data design of ten named text fields into the columns, key and CREATE TABLE text of the
 * person or the issue table. Both factories end in fromDataSet, which checks the fields, stops at
 * the first bad one and fills the schema. createSql then works from that finished schema alone and
 * runs nothing against a database.
 */
#include "store/TableSchema.h"

#include "platform/Codepage.h"
#include "platform/NumberReading.h"
#include "platform/odbc/SqlText.h"
#include "store/DataSet.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

std::optional<TableSchema> TableSchema::fromDesign(Table table, AppError* error) {
    const SharedState& s = shared();
    DataSet design;
    design.KeyFlag = s.DataKey;
    // The shared arrays count from slot 1 and the record from 0, so shared slot 10 lands in
    // DataName[9].
    for (int k = 1; k <= 10; ++k) {
        design.DataName[k - 1] = s.DataName[k];
        design.DataLen[k - 1] = s.DataLen[k];
    }
    return fromDataSet(table, design, error);
}

std::optional<TableSchema> TableSchema::fromDataSet(Table table, const DataSet& design,
                                                    AppError* error) {
    // The loader's key flag: the stored character as it stands.
    const bool counterKey = design.KeyFlag.left(1) == QLatin1String("N");
    const bool issue = table == Table::Issue;

    TableSchema schema;
    schema.tableName_ = issue ? TableNames::IssueTable : TableNames::UserTable;
    schema.indexName_ = issue ? QStringLiteral("IssueIndex") : QStringLiteral("UserIndex");

    if (counterKey)
        schema.columns_ << Column{TableNames::AutoId, Type::Counter, 0};
    for (int k = 1; k <= 10; ++k) {
        const QString name = trimBlanks(design.DataName[k - 1]);
        const QString& lengthText = design.DataLen[k - 1];
        const int length = NumberReading::leadingDigits(lengthText);
        // The name is tested before the length, so a field with neither is reported as unnamed. A
        // name of blanks counts as empty because it was trimmed above.
        if (name.isEmpty()) {
            if (error)
                *error = {AppError::InvalidName,
                          QStringLiteral("DATA %1: the field name is empty").arg(k)};
            return std::nullopt;
        }
        // Lengths 1 and 255 pass; 0 and 256 are refused with the text as the design holds it.
        if (length < 1 || length > MaxTextLength) {
            if (error)
                *error = {AppError::InvalidFieldSize, QStringLiteral("Invalid field size '") +
                                                          lengthText + QStringLiteral("' for ") +
                                                          name + QStringLiteral(" (1 to ") +
                                                          QString::number(MaxTextLength) + u')'};
            return std::nullopt;
        }
        schema.columns_ << Column{name, Type::Text, length};
    }
    schema.columns_ << Column{TableNames::Count, Type::Number, 0}
                    << Column{TableNames::InputDate, Type::Text, 14}
                    << Column{TableNames::IssueDate, Type::Text, 14};
    if (issue)
        schema.columns_ << Column{TableNames::Fee, Type::Number, 0}
                        << Column{TableNames::Layout, Type::Text, 30};

    schema.counterKey_ = counterKey;
    if (counterKey)
        schema.keyColumns_ << TableNames::AutoId;
    else if (issue)
        schema.keyColumns_ << schema.columns_.at(0).name << TableNames::Count;
    else
        schema.keyColumns_ << schema.columns_.at(0).name;
    return schema;
}

// Built by concatenation only: a data name may hold "%1" and the like, which a chained
// QString::arg would substitute again inside the name.
QString TableSchema::createSql() const {
    QStringList parts;
    for (const Column& c : columns_) {
        const QString name = quoteIdentifier(c.name);
        // Under a counter key the column's own clause declares the primary key, since SQLite takes
        // AUTOINCREMENT nowhere else. The key refusals and the table-level constraint below are
        // then left out.
        const bool key = !counterKey_ && keyColumns_.contains(c.name);
        QString part = name;
        switch (c.type) {
            case Type::Counter:
                part += QStringLiteral(" INTEGER CONSTRAINT ") + quoteIdentifier(indexName_) +
                        QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
                break;
            case Type::Number:
                // The engine's Long: a 32-bit signed number.
                part += QStringLiteral(" INTEGER CHECK (") + name +
                        QStringLiteral(" BETWEEN -2147483648 AND 2147483647)");
                if (key)
                    part += QStringLiteral(" NOT NULL");
                break;
            case Type::Text:
                // SQLite's length() counts characters of a text, not bytes, so three Korean
                // letters use 3 of the limit. NOCASE also governs the key: "ab1" and "AB1" clash,
                // but it folds ASCII letters only.
                part += QStringLiteral(" TEXT COLLATE NOCASE CHECK (length(") + name +
                        QStringLiteral(") <= ") + QString::number(c.length) + u')';
                if (key)
                    part += QStringLiteral(" NOT NULL CHECK (") + name + QStringLiteral(" <> '')");
                break;
        }
        parts << part;
    }
    if (!counterKey_) {
        QStringList keys;
        for (const QString& k : keyColumns_)
            keys << quoteIdentifier(k);
        parts << QStringLiteral("CONSTRAINT ") + quoteIdentifier(indexName_) +
                     QStringLiteral(" PRIMARY KEY (") + keys.join(QStringLiteral(", ")) + u')';
    }
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(tableName_) +
           QStringLiteral(" (\n  ") + parts.join(QStringLiteral(",\n  ")) +
           QStringLiteral("\n) STRICT");
}
