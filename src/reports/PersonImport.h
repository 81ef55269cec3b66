#pragma once

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "platform/AppError.h"

class DbConnection;
class WorkbookRow;

// The person import from a workbook (DataImportSheet): each data row of the first sheet
// becomes a new USER_TBL record or updates the first record with the same update key. All or
// none: the rows are streamed from the sheet, each checked and written as it is read, all in
// one transaction, and any error (a bad cell in the last row too) leaves USER_TBL as it was.
// Only a duplicate key passes a row over. Memory does not grow with the sheet.
class PersonImport {
  public:
    static constexpr int Columns = 10;  // A to J: data fields 1 to 10

    struct Request {
        QString path;      // as typed, untrimmed
        int key = 0;       // 0: none, every row is new; k: data field k and column k
        QString issueCnt;  // its leading number becomes 차수 of a new record
        QString today;     // 등록일자 of a new record
    };

    // A data row as the sheet holds it: the cells' texts before trimming.
    struct Row {
        int sheetRow = 0;
        std::array<QString, Columns> cells;
    };

    struct Failure {
        // CellFormat: a cell that is no text; the window is then cleared.
        enum class Kind { General, CellFormat } kind = Kind::General;
        QString message;
    };

    struct Outcome {
        std::optional<Failure> failure;
        int handled = 0;     // rows written or passed over
        int duplicates = 0;  // rows the key refused
    };

    // What a sheet row from row 2 on is to the import. End: its column A is empty, the rows
    // end above it. Blank: column A holds only blanks, the row is passed over. Refused: a cell
    // is no text, the update-key cell is empty or blank, or a value is longer than its field.
    enum class RowRead { Data, Blank, End, Refused };
    static RowRead readRow(const WorkbookRow& sheetRow, int key, Row* row, Failure* failure);

    // The whole import on `connection`; `handled` is told the count after each row.
    static Outcome run(DbConnection* connection, const Request& request,
                       const std::function<void(int handled)>& handled = {});

    // "N건의 작업이 완료되었습니다.... ", and the rows the key refused.
    static QString completionText(const QString& count, int duplicates);
    // The general error box of a failed import.
    static QString failureText(const AppError& error);
};
