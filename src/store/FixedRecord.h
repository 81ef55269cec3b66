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

// A record of fixed-width CP949 text fields.
class FixedRecord {
  public:
    explicit FixedRecord(QList<int> widths);
    int size() const;
    QStringList decode(const QByteArray& bytes, FieldReading reading) const;
    // Each text cut at a character boundary to its field's width and padded with blanks.
    QByteArray encode(const QStringList& fields) const;

  private:
    QList<int> widths_;
};
