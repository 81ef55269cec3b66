#pragma once

#include "store/PersonRecord.h"

class FrmInput;

// The person on the issue desk as card composition reads it: the data boxes and the count box
// as they hold their text now, the photo box's picture and the current row of the person data
// control. The desk installs it while it is open.
class DeskPersonRecord : public PersonRecord {
  public:
    explicit DeskPersonRecord(const FrmInput& desk) : desk_(desk) {}

    QString dataText(int slot) const override;
    QString countText() const override;
    QImage photo() const override;
    ColumnValue column(const QString& name) const override;

  private:
    const FrmInput& desk_;
};
