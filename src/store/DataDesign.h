#pragma once

#include <QString>

#include <array>
#include <optional>

#include "store/DataSet.h"

// What the data design dialog holds: the key box and the ten name and length boxes, and
// the rules by which it becomes the DATASET record. Index k - 1 holds DATA k.
struct DataDesignEntries {
    bool key = false;
    std::array<QString, 10> names;
    std::array<QString, 10> lens;

    // The dialog's initial entries: "데이타1" ... "데이타10", "10" each, key box unchecked.
    static DataDesignEntries initial();
    // The dialog's reading of a stored design (FrmInputDesign::DATASET_Get): the key box is
    // checked when the trimmed flag is "Y".
    static DataDesignEntries fromRecord(const DataSet& record);
};

// Why a design cannot be saved, and which box to put the focus in.
struct DataDesignRefusal {
    enum class Box { Name, Length };
    int row = 1;  // DATA 1 ... DATA 10
    Box box = Box::Name;
    QString message;
};

class DataDesign {
  public:
    static constexpr int MaxLength = 255;

    // "'발급일자', '등록일자', '차수', '수수료', '구분' 데이타명은 사용할 수 없습니다."
    static QString reservedNameMessage();
    // The trimmed name is one of the fixed columns of the two tables.
    static bool ReservedName_Chk(const QString& name);

    // The record as the writer stores it: texts trimmed, unnamed rows 2 to 10 as "DATA" and
    // the row number with "10", a named row without a length with "10".
    static DataSet build(const DataDesignEntries& entries);

    // Every name becomes a column of both tables, so a design the database cannot take is
    // refused here. Nothing when the design can be saved.
    static std::optional<DataDesignRefusal> check(const DataDesignEntries& entries);
};
