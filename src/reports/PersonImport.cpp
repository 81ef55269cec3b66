#include "reports/PersonImport.h"

#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/NumberReading.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "platform/ui/EventPacer.h"
#include "platform/workbook/WorkbookReader.h"
#include "store/SharedState.h"
#include "store/TableNames.h"
#include "store/TableSchema.h"

namespace {

const QString kNoneStored = QStringLiteral("자료가 하나도 저장되지 않았습니다.");

QString fieldName(int column) {
    return trimBlanks(shared().DataName[column]);
}

// Characters as the database counts a text's length.
qsizetype characters(const QString& text) {
    // size() counts UTF-16 units, so a character outside the basic plane counts twice. Leaving out
    // its low surrogate gives one letter and one emoji a count of 2, not 3.
    qsizetype count = text.size();
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            --count;
    }
    return count;
}

PersonImport::Failure refusal(PersonImport::Failure::Kind kind, const QString& message) {
    return {kind, message + u'\n' + kNoneStored};
}

// The first of the row's cells that cannot be stored as it is, if any.
std::optional<PersonImport::Failure> checkRow(const PersonImport::Row& row, int key) {
    if (key > 0 && trimBlanks(row.cells[key - 1]).isEmpty())
        return refusal(PersonImport::Failure::Kind::General,
                       QStringLiteral("업데이트 기준 데이타가 비어 있습니다.\n셀 위치 : ") +
                           Worksheet::cellName(row.sheetRow, key));
    for (int c = 1; c <= PersonImport::Columns; ++c) {
        const int length = NumberReading::leadingDigits(shared().DataLen[c]);
        if (characters(trimBlanks(row.cells[c - 1])) > length)
            return refusal(PersonImport::Failure::Kind::General,
                           QString::number(row.sheetRow) + QStringLiteral("행의 ") + fieldName(c) +
                               QStringLiteral(" 자료가 ") + QString::number(length) +
                               QStringLiteral("자를 넘습니다.\n셀 위치 : ") +
                               Worksheet::cellName(row.sheetRow, c));
    }
    return std::nullopt;
}

}  // namespace

QString PersonImport::failureText(const AppError& error) {
    return numberedText(error, 1) + u'\n' + kNoneStored;
}

QString PersonImport::completionText(const QString& count, int duplicates) {
    QString text = count + QStringLiteral("건의 작업이 완료되었습니다.... ");
    if (duplicates > 0)
        text += QStringLiteral("\n중복되어 저장되지 않은 자료 : ") + QString::number(duplicates) +
                QStringLiteral("건");
    return text;
}

PersonImport::RowRead PersonImport::readRow(const WorkbookRow& sheetRow, int key, Row* row,
                                            Failure* failure) {
    auto cellFormat = [&](int column) {
        *failure = refusal(Failure::Kind::CellFormat,
                           QStringLiteral("선택한 셀 형식이 잘못 입력 되었습니다.\n확인 후 다시 "
                                          "시도 하십시요.\n셀 위치 : ") +
                               Worksheet::cellName(sheetRow.number(), column));
        return RowRead::Refused;
    };
    const WorkbookCell& first = sheetRow.cell(1);
    if (first.kind == WorkbookCell::Kind::Error)
        return cellFormat(1);
    if (first.endsList())
        return RowRead::End;
    if (trimBlanks(first.text).isEmpty())
        return RowRead::Blank;
    row->sheetRow = sheetRow.number();
    for (int c = 1; c <= Columns; ++c) {
        const WorkbookCell& cell = sheetRow.cell(c);
        if (cell.kind == WorkbookCell::Kind::Error)
            return cellFormat(c);
        row->cells[c - 1] = cell.text;
    }
    if (auto refused = checkRow(*row, key)) {
        *failure = *refused;
        return RowRead::Refused;
    }
    return RowRead::Data;
}

namespace {

// The statements of one import and its one transaction, open from the first row written to
// the commit; dropped before the commit, it takes every row back.
class ImportWriter {
  public:
    ImportWriter(DbConnection& connection, const PersonImport::Request& request);
    // Writes the row, or passes it over when its key is a duplicate.
    void write(const PersonImport::Row& row, PersonImport::Outcome& outcome);
    void commit() { transaction_.commit(); }

  private:
    int key_;
    QString today_;
    int issueCount_;
    int keyCount_ = 0;
    DbTransaction transaction_;
    std::unique_ptr<DbStatement> insert_;
    std::unique_ptr<DbStatement> lookUp_;
    std::unique_ptr<DbStatement> update_;
    QVariantList values_;
};

ImportWriter::ImportWriter(DbConnection& connection, const PersonImport::Request& request)
    : key_(request.key),
      today_(request.today),
      issueCount_(NumberReading::leadingDigits(request.issueCnt)),
      transaction_(connection) {
    AppError error;
    const auto schema = TableSchema::fromDesign(TableSchema::Table::User, &error);
    if (!schema)
        throw DbError(error);
    const QString tableName = schema->tableName();
    const QString table = quoteIdentifier(tableName);
    // Names in the column lists; qualified where they stand in an expression, since SQLite
    // reads a quoted name that names no column there as a text.
    QStringList columns;
    QStringList qualified;
    for (int c = 1; c <= PersonImport::Columns; ++c) {
        columns << quoteIdentifier(fieldName(c));
        qualified << quoteColumn(tableName, fieldName(c));
    }

    QStringList markers(PersonImport::Columns + 2, QStringLiteral("?"));
    insert_ =
        connection.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                           quoteIdentifier(TableNames::Count) + QStringLiteral(", ") +
                           quoteIdentifier(TableNames::InputDate) + QStringLiteral(") VALUES (") +
                           markers.join(QStringLiteral(", ")) + u')');
    if (key_ == 0)
        return;
    QStringList keys;
    QStringList keyTests;
    for (const QString& key : schema->keyColumns()) {
        keys << quoteColumn(tableName, key);
        keyTests << keys.last() + QStringLiteral(" = ?");
    }
    keyCount_ = static_cast<int>(keys.size());
    // An empty cell leaves its column as it is: null keeps the stored value.
    QStringList assignments;
    for (int c = 0; c < PersonImport::Columns; ++c)
        assignments << columns.at(c) + QStringLiteral(" = COALESCE(?, ") + qualified.at(c) + u')';
    lookUp_ = connection.prepare(QStringLiteral("SELECT ") + keys.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                                 qualified.at(key_ - 1) + QStringLiteral(" = ?"));
    update_ =
        connection.prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                           assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                           keyTests.join(QStringLiteral(" AND ")));
}

void ImportWriter::write(const PersonImport::Row& row, PersonImport::Outcome& outcome) {
    values_.clear();
    try {
        std::unique_ptr<DbResultSet> found;
        if (lookUp_)
            found = lookUp_->query({trimBlanks(row.cells[key_ - 1])});
        if (found && found->rowCount() > 0) {
            for (const QString& cell : row.cells)
                values_ << (cell.isEmpty() ? QVariant() : QVariant(trimBlanks(cell)));
            for (int k = 0; k < keyCount_; ++k)
                values_ << found->valueAt(0, k);
            update_->execute(values_);
        } else {
            for (const QString& cell : row.cells)
                values_ << trimBlanks(cell);
            values_ << issueCount_ << today_;
            insert_->execute(values_);
        }
    } catch (const DbError& e) {
        if (e.number() != AppError::DuplicateKey)
            throw;
        ++outcome.duplicates;
    }
    ++outcome.handled;
}

}  // namespace

PersonImport::Outcome PersonImport::run(DbConnection* connection, const Request& request,
                                        const std::function<void(int)>& handled) {
    Outcome outcome;
    auto fail = [&](const AppError& error) {
        outcome = {};
        outcome.failure = Failure{Failure::Kind::General, failureText(error)};
        return outcome;
    };
    if (request.key < 0 || request.key > Columns)
        return fail({AppError::ItemNotFound,
                     QStringLiteral("업데이트 기준 데이타를 목록에서 선택하십시요.")});
    // Opened with the first row (or at the end, for a sheet without rows).
    std::optional<ImportWriter> writer;
    auto openWriter = [&] {
        if (writer)
            return;
        if (!connection || !connection->isOpen())
            throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
        writer.emplace(*connection, request);
    };
    // Only the count repaints: no command can reach the connection inside the transaction.
    EventPacer pacer(QEventLoop::ExcludeUserInputEvents, [&] {
        if (handled)
            handled(outcome.handled);
    });
    std::optional<AppError> refusedByDatabase;
    std::optional<Failure> refusedRow;
    const auto takeRow = [&](const WorkbookRow& sheetRow) {
        if (sheetRow.number() < 2)
            return true;  // the titles
        Row row;
        Failure failure;
        switch (readRow(sheetRow, request.key, &row, &failure)) {
            case RowRead::End:
                return false;
            case RowRead::Blank:
                return true;
            case RowRead::Refused:
                refusedRow = failure;
                return false;
            case RowRead::Data:
                break;
        }
        try {
            openWriter();
            writer->write(row, outcome);
        } catch (const DbError& e) {
            refusedByDatabase = e.error();
            return false;
        }
        pacer.step();
        return true;
    };
    AppError error;
    WorkbookReadOptions options;
    options.lastColumn = Columns;
    const bool read = WorkbookReader::readRows(request.path, takeRow, &error, options);
    if (refusedByDatabase)
        return fail(*refusedByDatabase);
    if (refusedRow) {
        outcome = {};
        outcome.failure = refusedRow;
        return outcome;
    }
    if (!read)
        return fail(error);
    try {
        openWriter();
        writer->commit();
    } catch (const DbError& e) {
        return fail(e.error());
    }
    if (handled)
        handled(outcome.handled);
    return outcome;
}
