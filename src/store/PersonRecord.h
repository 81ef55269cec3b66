#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "platform/AppError.h"

class DbResultSet;

// A column of the current person row as card composition takes it: a text, a database null,
// or the error that stands in the way (40041 no such column, 40009 no current row).
class ColumnValue {
  public:
    static ColumnValue ofText(const QString& text);
    static ColumnValue ofNull();
    static ColumnValue failed(const AppError& error);
    static ColumnValue columnNotFound(const QString& name);
    static ColumnValue noCurrentRow();
    // The column `name` of a result set's current row (its pending value while the row is
    // being edited); names compare without regard to letter case.
    static ColumnValue ofCurrentRow(const DbResultSet& rows, const QString& name);

    bool isText() const { return !error_ && text_; }
    bool isNull() const { return !error_ && !text_; }
    // The error; nothing for a text or a null.
    const std::optional<AppError>& error() const { return error_; }
    // The text; empty for a null or an error.
    QString toText() const { return text_.value_or(QString()); }

  private:
    std::optional<QString> text_;
    std::optional<AppError> error_;
};

// The person a card is composed for, as the issue desk shows it: its data boxes and count
// box as they hold their text now (which may differ from the stored row), the photo shown,
// and the current row of the desk's person data. Composition reads the person only here,
// never from the desk's widgets.
class PersonRecord {
  public:
    static constexpr int DataFields = 10;

    virtual ~PersonRecord() = default;

    // The text of data box `slot`, 1 to 10 (the data field of the same number), untrimmed;
    // empty for any other slot.
    virtual QString dataText(int slot) const = 0;
    // The issue-count box's text, untrimmed.
    virtual QString countText() const = 0;
    // The photo shown; a null image when there is none.
    virtual QImage photo() const = 0;
    // A column of the current person row by name, letter case ignored.
    virtual ColumnValue column(const QString& name) const = 0;
};

// A record held in memory: no current row until a column is set.
class PlainPersonRecord : public PersonRecord {
  public:
    QString dataText(int slot) const override;
    QString countText() const override { return count_; }
    QImage photo() const override { return photo_; }
    ColumnValue column(const QString& name) const override;

    void setDataText(int slot, const QString& text);
    void setCountText(const QString& text) { count_ = text; }
    void setPhoto(const QImage& photo) { photo_ = photo; }
    // Sets a column of the current row, adding it when the row has none of that name.
    void setColumn(const QString& name, const QString& text);
    void setNullColumn(const QString& name);
    // No current row.
    void clearRow() { row_.reset(); }

  private:
    struct Column {
        QString name;
        std::optional<QString> value;
    };
    void store(const QString& name, const std::optional<QString>& value);

    std::array<QString, DataFields> data_;
    QString count_;
    QImage photo_;
    std::optional<QList<Column>> row_;
};
