/*
 * Exports one whole table into a dated workbook. run asks the operator, checks the database file,
 * reads the rows over the shared connection and hands them to writeSheet. The query, the titles
 * and the cell positions follow one column order, the data fields first and then the issue
 * columns, so a change to that order has to be made in titles and columnNames alike. Failures come
 * back as AppError or DbError and are shown by run.
 */
#include "reports/TableExport.h"

#include <QFileInfo>
#include <QWidget>

#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventPacer.h"
#include "platform/workbook/WorkbookWriter.h"
#include "store/Clock.h"
#include "store/DatabaseCreation.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

using Table = TableSchema::Table;

namespace {

// DataName is read from index 1 to this number; the loops below leave index 0 out.
constexpr int kFieldColumns = 10;

// What differs between the two exports: the table, the stem of the file name and the messages.
struct ExportTexts {
    Table table;
    QString stem;
    QString question;
    QString missing;
    QString empty;
};

ExportTexts textsOf(TableExport::Kind kind) {
    if (kind == TableExport::Kind::Users)
        return {Table::User, QStringLiteral("사용자DB"),
                QStringLiteral("사용자 DB의 모든 데이타를 엑셀파일로 내보냅니다."),
                QStringLiteral("사용자 DB가 존재하지 않습니다."),
                QStringLiteral("사용자 DB에 데이타가 없습니다.")};
    return {Table::Issue, QStringLiteral("발급내역DB"),
            QStringLiteral("발급내역 DB의 모든 데이타를 엑셀파일로 내보냅니다."),
            QStringLiteral("발급내역 DB가 존재하지 않습니다."),
            QStringLiteral("발급내역 DB에 데이타가 없습니다.")};
}

// The columns written, by their names in the table: the data fields by their trimmed names.
QStringList columnNames(TableExport::Kind kind) {
    QStringList names;
    for (int k = 1; k <= kFieldColumns; ++k)
        names << trimBlanks(shared().DataName[k]);
    // These follow the data fields, as in titles, so that each value lands under its own title.
    if (kind == TableExport::Kind::Issues)
        names << TableNames::IssueColumns;
    return names;
}

// The status label's width for `written` of `total` rows, set only when it changes.
class StatusGrowth {
  public:
    // A null label turns the whole object into a no-op, so writeSheet needs no checks of its own.
    explicit StatusGrowth(QWidget* status) : status_(status) {
        if (!status_)
            return;
        status_->resize(0, status_->height());
        status_->show();
    }
    // Hides the label on each way out of writeSheet, a failed commit included, and so before run
    // shows its closing message.
    ~StatusGrowth() {
        if (status_)
            status_->hide();
    }
    void grow(qint64 written, qint64 total) {
        if (!status_ || total <= 0)
            return;
        // The double comes first so that the division keeps its fraction: 50 of 200 rows give 4215
        // * 50 / 200 = 1053.75 twips before the conversion to pixels.
        const int width = Twips::toPixels(double(TableExport::StatusWidth) * written / total);
        if (width != status_->width())
            status_->resize(width, status_->height());
    }

  private:
    QWidget* status_;
};

}  // namespace

QStringList TableExport::titles(Kind kind) {
    QStringList titles;
    for (int k = 1; k <= kFieldColumns; ++k)
        titles << shared().DataName[k];
    if (kind == Kind::Issues)
        titles << TableNames::IssueColumns;
    return titles;
}

QString TableExport::querySql(Kind kind) {
    const QString table = kind == Kind::Users ? TableNames::UserTable : TableNames::IssueTable;
    QStringList columns;
    // Names are trimmed before quoting; writeSheet looks up the same trimmed names in the result.
    for (const QString& name : columnNames(kind))
        columns << quoteColumn(table, name);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ") + quoteIdentifier(table);
}

QString TableExport::filePath(Kind kind, const QString& today) {
    return Paths::lookUp(Paths::programFolder(),
                         textsOf(kind).stem + u'(' + today + QStringLiteral(").xlsx"));
}

std::optional<AppError> TableExport::writeSheet(Kind kind, const DbResultSet& rows,
                                                const QString& path, QWidget* status) {
    // The columns by position, found once.
    QList<int> positions;
    for (const QString& name : columnNames(kind)) {
        const int position = rows.columnIndex(name);
        // A missing column ends the export before the writer is created.
        if (position < 0)
            return AppError{AppError::ItemNotFound,
                            QStringLiteral("Item not found in this collection: ") + name};
        positions << position;
    }

    WorkbookWriter writer(path);
    writer.writeRow(1, 1, titles(kind), CellLook::header());
    // Covers the data fields only; the issue columns after them get no width here.
    writer.setColumnWidth(1, kFieldColumns, 10);

    StatusGrowth growth(status);
    // AllEvents lets user input through during the loop as well, so `status` and `rows` must
    // outlive the call.
    EventPacer pacer(QEventLoop::AllEvents);
    const CellLook record = CellLook::record();
    const int total = rows.rowCount();
    QStringList texts;
    for (int row = 0; row < total; ++row) {
        texts.clear();
        for (int position : std::as_const(positions))
            texts << trimBlanks(rows.valueAt(row, position).toString());
        // Row 0 of the result goes to sheet row 2, below the titles; the last of 5 rows goes to
        // sheet row 6.
        writer.writeRow(row + 2, 1, texts, record);
        growth.grow(row + 1, total);
        pacer.step();
    }
    AppError error;
    if (!writer.commit(&error))
        return error;
    return std::nullopt;
}

void TableExport::run(Kind kind, QWidget* status) {
    const ExportTexts texts = textsOf(kind);
    if (Dialogs::message(texts.question + QStringLiteral("\n계속 진행하겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // Checked ahead of the query so that a missing file is reported by its path and not as a
    // database error.
    if (!DatabaseCreation::exists(texts.table)) {
        Dialogs::message(texts.missing + u'\n' + DatabaseCreation::folder() + u'/' +
                         DatabaseCreation::fileName(texts.table) +
                         QStringLiteral(" 파일을 확인해 보고 작업하시기 바랍니다."));
        return;
    }

    std::unique_ptr<DbResultSet> rows;
    try {
        const auto& connection =
            texts.table == Table::User ? shared().UserConn : shared().IssueConn;
        // Thrown here so that a closed connection takes the same way out as a failed query.
        if (!connection)
            throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
        rows = connection->query(querySql(kind));
    } catch (const DbError& e) {
        Dialogs::message(numberedText(e.error(), 1));
        return;
    }
    // An empty table stops here, before the question about replacing, so it never takes the place
    // of an earlier workbook.
    if (rows->rowCount() == 0) {
        Dialogs::message(texts.empty + QStringLiteral("\n확인해 보시고 다시 작업하십시요."));
        return;
    }

    // An earlier export of the day may be the one taken before a deletion.
    const QString path = filePath(kind, Clock::Today_Get());
    // Any answer but Yes keeps the existing file and ends the export without a message.
    if (QFileInfo::exists(path) &&
        Dialogs::message(path + QStringLiteral(" 파일이 이미 있습니다.\n바꾸시겠습니까?"),
                         MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;

    if (auto error = writeSheet(kind, *rows, path, status)) {
        Dialogs::message(numberedText(*error, 2), MsgIcon::Critical);
        return;
    }
    Dialogs::message(QStringLiteral("엑셀파일 위치 : ") + path +
                     QStringLiteral("\n작업이 완료되었습니다."));
}
