#pragma once

#include <QString>

#include "platform/odbc/BoundQuery.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TwipsForm;

// What the two query windows share: the column list they hand over with its controls, and
// the last steps of their query command.
namespace QueryHandOver {

// The column list's controls: the combo of names, "추 가" (appends the combo's name) and the
// list itself.
struct ColumnControls {
    QComboBox* CmbReport;
    QPushButton* cmdReportAdd;
    QPlainTextEdit* TxtTitle;
};
// Made on `form`, the combo's label above its left edge.
ColumnControls makeColumnControls(const TwipsForm& form, int left, int top, int width,
                                  int listHeight);
void addColumn(const ColumnControls& controls);
// The ten data field names and the four issue columns, data field 1 shown.
void fillNames(QComboBox* combo);

// Opens `query` once on a report connection: true when it finds a row. A failure shows the
// error number, three blanks and the description, and no row the no-row message.
bool findsRows(const BoundQuery& query);
// ReportColumns from the column list, then the issue list window in the area of `window`;
// then `window` closes.
void showList(QWidget* window, const QString& columnList);

}  // namespace QueryHandOver
