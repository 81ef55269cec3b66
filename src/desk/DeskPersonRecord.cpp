/*
 * Reads the desk's widgets afresh on each call and keeps no copy.
 */
#include "desk/DeskPersonRecord.h"

#include <QLineEdit>

#include "desk/FrmInput.h"
#include "desk/PhotoView.h"
#include "platform/odbc/DbResultSet.h"

// Slots count from 1 and the boxes from 0: slot 1 reads txtDATA[0]. A slot out of range gives an
// empty text.
QString DeskPersonRecord::dataText(int slot) const {
    return slot >= 1 && slot <= DataFields ? desk_.txtDATA[slot - 1]->text() : QString();
}

QString DeskPersonRecord::countText() const {
    return desk_.txtIssue->text();
}

QImage DeskPersonRecord::photo() const {
    return desk_.Imgview->picture();
}

ColumnValue DeskPersonRecord::column(const QString& name) const {
    const std::shared_ptr<DbResultSet> rows = desk_.rdoDataUnivDB.resultSet();
    // Tested before the result set is dereferenced below.
    if (!rows || rows->isClosed())
        return ColumnValue::noCurrentRow();
    return ColumnValue::ofCurrentRow(*rows, name);
}
