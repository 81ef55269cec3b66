/*
 * Shows the issue reports' shared messages; the no-row text is also available without opening a
 * box.
 */
#include "reports/ReportMessages.h"

#include "platform/AppError.h"
#include "platform/ui/Dialogs.h"

QString ReportMessages::noRowsText() {
    return QStringLiteral("조회 조건에 해당되는 자료가 없습니다.");
}

void ReportMessages::noRows() {
    Dialogs::message(noRowsText());
}

void ReportMessages::error(const AppError& error, int blanks) {
    Dialogs::message(numberedText(error, blanks), MsgIcon::Critical);
}
