#pragma once

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "platform/AppError.h"

class DbConnection;
class Worksheet;

// The person import from a workbook (DataImportSheet): each data row of the first sheet
// becomes a new USER_TBL record or updates the first record with the same update key. All or
// none: the sheet is read and checked first, then every row is written in one transaction, and
// any error leaves USER_TBL as it was. Only a duplicate key passes a row over.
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

    // The rows to write, from row 2 down to the first row whose column A is empty; rows whose
    // column A holds only blanks are passed over. The failure when a cell is no text, an
    // update-key cell is empty or blank, or a value is longer than its field.
    static std::optional<QList<Row>> readRows(const Worksheet& sheet, int key, Failure* failure);

    // The whole import on `connection`; `handled` is told the count after each row.
    static Outcome run(DbConnection* connection, const Request& request,
                       const std::function<void(int handled)>& handled = {});

    // "N건의 작업이 완료되었습니다.... ", and the rows the key refused.
    static QString completionText(const QString& count, int duplicates);
    // The general error box of a failed import.
    static QString failureText(const AppError& error);

  private:
    static void write(DbConnection& connection, const Request& request, const QList<Row>& rows,
                      Outcome& outcome, const std::function<void(int)>& handled);
};
