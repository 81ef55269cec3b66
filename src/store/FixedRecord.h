#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// How a reader takes a field's text.
enum class FieldReading {
    Loader,  // NUL characters dropped, blanks trimmed (the loaders)
    Dialog,  // blanks trimmed only (the settings dialogs)
};

// Whether a text can be stored in a field as it is.
enum class FieldFit {
    Whole,
    TooLong,       // its CP949 form is longer than the field: it would be cut
    NotEncodable,  // a character has no CP949 form: it would be stored as "?"
};

// A record of fixed-width CP949 text fields.
class FixedRecord {
  public:
    explicit FixedRecord(QList<int> widths);
    int size() const;
    int width(int field) const { return widths_.at(field); }
    QStringList decode(const QByteArray& bytes, FieldReading reading) const;
    // Each text cut at a character boundary to its field's width and padded with blanks.
    QByteArray encode(const QStringList& fields) const;
    FieldFit fit(int field, const QString& text) const;

  private:
    QList<int> widths_;
};
