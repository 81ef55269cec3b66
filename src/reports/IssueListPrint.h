#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/AppError.h"

class IssueListPages;

// The printed issue list: each page a print job of its own, a one-page A4 document drawn from
// the top left corner of its printable area, handed to the printer's queue.
class IssueListPrint {
  public:
    // The printer the pages go to: the one chosen in the set-up dialog, else the settings'
    // list printer when it is installed, else the system's default, else the first
    // installed; empty when there is none.
    static QString printer(const QString& chosen);
    // Page `page` (from 0) as PDF.
    static QByteArray pagePdf(const IssueListPages& pages, int page);
    // Sends page `page` to `printer`: the job id, or nothing with `error`.
    static std::optional<int> printPage(const QString& printer, const IssueListPages& pages,
                                        int page, AppError* error);
};
