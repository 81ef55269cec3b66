#pragma once

#include <QHash>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>

// The installed printers as the system lists them. The program asks through this seam so
// that tests can list printers of their own.
class PrinterCatalog {
  public:
    virtual ~PrinterCatalog() = default;
    // Device names in the system's order.
    virtual QStringList names() const = 0;
    // The system's default printer, or the empty text when it has none.
    virtual QString defaultName() const = 0;
    // The printer's paper sizes in its driver file's order; empty for an unknown name.
    virtual QList<QPageSize> pageSizes(const QString& name) const = 0;
    // The size the printer's driver file makes its default (invalid when unknown).
    virtual QPageSize defaultPageSize(const QString& name) const = 0;
};

// The catalog over Qt's printer information (CUPS on this platform).
class SystemPrinterCatalog : public PrinterCatalog {
  public:
    QStringList names() const override;
    QString defaultName() const override;
    QList<QPageSize> pageSizes(const QString& name) const override;
    QPageSize defaultPageSize(const QString& name) const override;
};

// The program's printer object: which installed printer is current and the paper size each
// printer was given during this run. Print jobs and the paper size probe share it.
class Printers {
  public:
    static const PrinterCatalog& catalog();
    // Replaces the catalog (tests); nullptr goes back to the system's. Resets the state.
    static void setCatalog(std::shared_ptr<PrinterCatalog> catalog);

    static QStringList names();
    static bool isInstalled(const QString& name);

    // The current printer: the one last chosen, else the system's default.
    static QString current();
    // Makes the installed printer of exactly this device name current. False, with the
    // current printer unchanged, when no installed printer has the name.
    static bool choose(const QString& name);

    // The paper size the printer was last given in this run, else its default.
    static QPageSize pageSize(const QString& name);
    static void setPageSize(const QString& name, const QPageSize& size);

    // Back to the start of a run (tests).
    static void reset();

  private:
    struct State {
        std::shared_ptr<PrinterCatalog> catalog;
        QString chosen;
        QHash<QString, QPageSize> pageSizes;
    };
    static State& state();
};
