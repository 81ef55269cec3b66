/*
 * Answers printer questions from a replaceable catalog, overlaid with the choices made in this
 * run. All of it sits in one static State that is built on first use and shared by every caller.
 * Installed names are asked of the catalog each time, not kept.
 */
#include "platform/print/Printers.h"

#include <QPrinterInfo>

QStringList SystemPrinterCatalog::names() const {
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterCatalog::defaultName() const {
    return QPrinterInfo::defaultPrinterName();
}

QList<QPageSize> SystemPrinterCatalog::pageSizes(const QString& name) const {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    return info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
}

QPageSize SystemPrinterCatalog::defaultPageSize(const QString& name) const {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    return info.isNull() ? QPageSize() : info.defaultPageSize();
}

Printers::State& Printers::state() {
    static State instance;
    return instance;
}

// The system catalog is made on first need, which is also how a null catalog returns to it. The
// reference holds only until the catalog is replaced.
const PrinterCatalog& Printers::catalog() {
    State& s = state();
    if (!s.catalog)
        s.catalog = std::make_shared<SystemPrinterCatalog>();
    return *s.catalog;
}

void Printers::setCatalog(std::shared_ptr<PrinterCatalog> catalog) {
    reset();
    state().catalog = std::move(catalog);
}

QStringList Printers::names() {
    return catalog().names();
}

bool Printers::isInstalled(const QString& name) {
    return names().contains(name);
}

// A chosen printer is not checked again here; choose() did that when it was set.
QString Printers::current() {
    const QString& chosen = state().chosen;
    return chosen.isEmpty() ? catalog().defaultName() : chosen;
}

bool Printers::choose(const QString& name) {
    if (!isInstalled(name))
        return false;
    state().chosen = name;
    return true;
}

QPageSize Printers::pageSize(const QString& name) {
    const auto it = state().pageSizes.constFind(name);
    if (it != state().pageSizes.constEnd())
        return it.value();
    return catalog().defaultPageSize(name);
}

void Printers::setPageSize(const QString& name, const QPageSize& size) {
    state().pageSizes.insert(name, size);
}

// The catalog stays, so a test's printers survive a reset.
void Printers::reset() {
    State& s = state();
    s.chosen.clear();
    s.pageSizes.clear();
}
