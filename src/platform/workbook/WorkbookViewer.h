#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "platform/AppError.h"

class WorkbookWriter;

// Workbooks that are left open for the operator: written under a new name into a folder of
// the user's temporary location that only the user may enter, then opened in the desktop's
// spreadsheet program. The operator saves them from there.
class WorkbookViewer {
  public:
    // A path no file has yet: "<stem>-<random>.xlsx" in the private folder, which is made
    // when missing. nullopt with `error` set when the folder cannot be made or is not private.
    static std::optional<QString> newPath(const QString& stem, AppError* error);
    // The user's own folder below the temporary location, owner-only, made when missing.
    // Another user may have made a folder of that name first (the location is shared): then
    // it is refused.
    static std::optional<QString> privateFolder(AppError* error);
    // Opens the written workbook. False with `error` naming the file when nothing opens it.
    static bool show(const QString& path, AppError* error);

    // What fills a new workbook: false with `error` to stop before anything is written.
    using Fill = std::function<bool(WorkbookWriter& sheet, AppError* error)>;
    // A new workbook under `stem` (as newPath), filled, written and opened. False with
    // `error` when any of these failed; nothing then stands at the new path.
    static bool writeAndShow(const QString& stem, const Fill& fill, AppError* error);

    // A handler replaces the desktop (tests); it answers whether the workbook was opened.
    using Handler = std::function<bool(const QString& path)>;
    static void setHandler(Handler handler);
    static void clearHandler();
};
