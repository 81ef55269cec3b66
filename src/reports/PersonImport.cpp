#include "reports/PersonImport.h"

#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/NumberReading.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "platform/workbook/WorkbookReader.h"
#include "reports/EventPacer.h"
#include "store/SharedState.h"
#include "store/TableSchema.h"

namespace {

const QString kNoneStored = QStringLiteral("자료가 하나도 저장되지 않았습니다.");

QString fieldName(int column) {
    return trimBlanks(shared().DataName[column]);
}

// Characters as the database counts a text's length.
qsizetype characters(const QString& text) {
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

std::optional<QList<PersonImport::Row>> PersonImport::readRows(const Worksheet& sheet, int key,
                                                               Failure* failure) {
    auto cellFormat = [&](int row, int column) -> std::optional<QList<Row>> {
        *failure = refusal(Failure::Kind::CellFormat,
                           QStringLiteral("선택한 셀 형식이 잘못 입력 되었습니다.\n확인 후 다시 "
                                          "시도 하십시요.\n셀 위치 : ") +
                               Worksheet::cellName(row, column));
        return std::nullopt;
    };
    QList<Row> rows;
    for (int r = 2;; ++r) {
        const WorkbookCell& first = sheet.cell(r, 1);
        if (first.kind == WorkbookCell::Kind::Error)
            return cellFormat(r, 1);
        if (first.endsList())
            break;
        if (trimBlanks(first.text).isEmpty())
            continue;
        Row row;
        row.sheetRow = r;
        for (int c = 1; c <= Columns; ++c) {
            const WorkbookCell& cell = sheet.cell(r, c);
            if (cell.kind == WorkbookCell::Kind::Error)
                return cellFormat(r, c);
            row.cells[c - 1] = cell.text;
        }
        if (auto refused = checkRow(row, key)) {
            *failure = *refused;
            return std::nullopt;
        }
        rows << row;
    }
    return rows;
}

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
    AppError error;
    WorkbookReadOptions options;
    options.lastColumn = Columns;
    const auto sheet = WorkbookReader::readFirstSheet(request.path, &error, options);
    if (!sheet)
        return fail(error);
    Failure refused;
    const auto rows = readRows(*sheet, request.key, &refused);
    if (!rows) {
        outcome.failure = refused;
        return outcome;
    }
    try {
        if (!connection || !connection->isOpen())
            throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
        write(*connection, request, *rows, outcome, handled);
    } catch (const DbError& e) {
        return fail(e.error());
    }
    return outcome;
}

void PersonImport::write(DbConnection& connection, const Request& request, const QList<Row>& rows,
                         Outcome& outcome, const std::function<void(int)>& handled) {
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
    for (int c = 1; c <= Columns; ++c) {
        columns << quoteIdentifier(fieldName(c));
        qualified << quoteColumn(tableName, fieldName(c));
    }

    QStringList markers(Columns + 2, QStringLiteral("?"));
    const QString insertSql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                              columns.join(QStringLiteral(", ")) +
                              QStringLiteral(", \"차수\", \"등록일자\") VALUES (") +
                              markers.join(QStringLiteral(", ")) + u')';
    QStringList keys;
    QStringList keyTests;
    for (const QString& key : schema->keyColumns()) {
        keys << quoteColumn(tableName, key);
        keyTests << keys.last() + QStringLiteral(" = ?");
    }
    // An empty cell leaves its column as it is: null keeps the stored value.
    QStringList assignments;
    for (int c = 0; c < Columns; ++c)
        assignments << columns.at(c) + QStringLiteral(" = COALESCE(?, ") + qualified.at(c) + u')';

    DbTransaction transaction(connection);
    const auto insert = connection.prepare(insertSql);
    std::unique_ptr<DbStatement> lookUp;
    std::unique_ptr<DbStatement> update;
    if (request.key > 0) {
        lookUp = connection.prepare(QStringLiteral("SELECT ") + keys.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                                    qualified.at(request.key - 1) + QStringLiteral(" = ?"));
        update =
            connection.prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                               assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                               keyTests.join(QStringLiteral(" AND ")));
    }

    const int issueCount = NumberReading::leadingDigits(request.issueCnt);
    // Only the count repaints: no command can reach the connection inside the transaction.
    EventPacer pacer(QEventLoop::ExcludeUserInputEvents, [&] {
        if (handled)
            handled(outcome.handled);
    });
    QVariantList values;
    for (const Row& row : rows) {
        values.clear();
        try {
            std::unique_ptr<DbResultSet> found;
            if (lookUp)
                found = lookUp->query({trimBlanks(row.cells[request.key - 1])});
            if (found && found->rowCount() > 0) {
                for (const QString& cell : row.cells)
                    values << (cell.isEmpty() ? QVariant() : QVariant(trimBlanks(cell)));
                for (int k = 0; k < keys.size(); ++k)
                    values << found->valueAt(0, k);
                update->execute(values);
            } else {
                for (const QString& cell : row.cells)
                    values << trimBlanks(cell);
                values << issueCount << request.today;
                insert->execute(values);
            }
        } catch (const DbError& e) {
            if (e.number() != AppError::DuplicateKey)
                throw;
            ++outcome.duplicates;
        }
        ++outcome.handled;
        pacer.step();
    }
    transaction.commit();
    if (handled)
        handled(outcome.handled);
}
