#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"

struct DataSet;

// Deleting both databases and re-initialising them with a new or an edited data design. No
// database is removed before its replacement exists: both new empty databases are built from
// the design that will hold, and only then are the connections closed and the new files put in
// place of the old. A failed build keeps the old databases and the old design, and the
// program goes on; so does a failure while the files are put in place or removed: the two
// databases change together or not at all.
class DatabaseReset {
  public:
    // FrmDBMaking.cmdDBDel_Click.
    static void deleteDatabases();
    // FrmDBMaking.cmdnew_Click: DesignMode "3" and the design dialog.
    static void newDesign();
    // FrmDBMaking.cmdold_Click: DesignMode "2" and the design dialog.
    static void editedDesign();

    // Both databases empty with `design`; the connections are closed only once both are
    // built, and are open again when putting them in place failed.
    static std::optional<AppError> rebuild(const DataSet& design);

  private:
    static void redesign(const QString& designMode, bool dropWithoutDesign);
};
