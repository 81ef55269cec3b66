/*
 * Answers from the handler when one is set, otherwise runs the print dialog and returns just the
 * printer's name.
 */
#include "platform/print/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
PrinterSetup::Handler& handler() {
    static PrinterSetup::Handler instance;
    return instance;
}
}  // namespace

std::optional<QString> PrinterSetup::choose(QWidget* parent, const QString& current) {
    if (handler())
        return handler()(current);
    QPrinter printer;
    if (!current.isEmpty())
        printer.setPrinterName(current);
    QPrintDialog dialog(&printer, parent);
    // Accepting is not enough: output to a file leaves no printer name, which counts as no choice.
    if (dialog.exec() != QDialog::Accepted || printer.printerName().isEmpty())
        return std::nullopt;
    return printer.printerName();
}

void PrinterSetup::setHandler(Handler h) {
    handler() = std::move(h);
}

void PrinterSetup::clearHandler() {
    handler() = nullptr;
}
