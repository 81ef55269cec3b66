#pragma once

#include <QString>

#include <array>

class DbResultSet;

// The current person row as the record panel shows it, read whole before the panel changes.
struct PersonRow {
    int autoId = 0;  // 0 under key flag "Y"
    std::array<QString, 10> fields;
    QString count;      // 차수
    QString issueDate;  // 발급일자
    QString inputDate;  // 등록일자

    // Throws DbError: 40009 without a current row, 3265 for a column the row lacks.
    static PersonRow read(const DbResultSet& rows);
};
