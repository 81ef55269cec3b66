#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The system's printer set-up dialog. Windows ask through this seam, so that tests can answer
// it and read back what it started on.
class PrinterSetup {
  public:
    // The printer the operator chose in the dialog, which starts on `current` (empty: the
    // system's choice); nullopt when cancelled.
    static std::optional<QString> choose(QWidget* parent, const QString& current);

    using Handler = std::function<std::optional<QString>(const QString& current)>;
    static void setHandler(Handler handler);
    static void clearHandler();
};
