#pragma once

#include <QString>

struct AppError;

// The message boxes the issue reports share.
namespace ReportMessages {
// "조회 조건에 해당되는 자료가 없습니다." (OK, the application's title).
QString noRowsText();
void noRows();
// The error number, `blanks` blanks and the description, with the critical icon.
void error(const AppError& error, int blanks);
}  // namespace ReportMessages
