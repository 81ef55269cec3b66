#pragma once

#include <QStringList>

#include <exception>

#include "platform/AppError.h"

// The access layer reports a failure by throwing this; every caller that runs a query catches
// it at the end of its step and shows or branches on the number, as the error boxes do.
class DbError : public std::exception {
  public:
    explicit DbError(AppError error) : error_(std::move(error)) {}
    DbError(int number, const QString& description) : error_{number, description} {}
    // A failure the database reported, with the SQLSTATE of each of its diagnostic records.
    DbError(AppError error, QStringList states)
        : error_(std::move(error)), states_(std::move(states)) {}

    const AppError& error() const { return error_; }
    int number() const { return error_.number; }
    const QStringList& states() const { return states_; }
    const char* what() const noexcept override { return "database error"; }

  private:
    AppError error_;
    QStringList states_;
};

// The two numbers that mean "no current row" (the result set's and the record's).
inline bool isNoCurrentRow(const AppError& error) {
    return error.number == AppError::NoCurrentRow || error.number == AppError::NoCurrentRecord;
}
