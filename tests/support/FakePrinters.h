#pragma once

#include <QList>
#include <QPageSize>
#include <QString>

#include <memory>

class ListedPrinters;

// A printer list of the test's own in place of the system's, for as long as it lives.
class FakePrinters {
  public:
    FakePrinters();
    ~FakePrinters();
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;

    // Adds a printer; `defaultSize` is the 0-based index of its default size.
    FakePrinters& add(const QString& name, const QList<QPageSize>& sizes, int defaultSize = 0);
    FakePrinters& setDefaultPrinter(const QString& name);

    // A list of n distinct sizes.
    static QList<QPageSize> sizes(int n);

  private:
    std::shared_ptr<ListedPrinters> list_;
};
