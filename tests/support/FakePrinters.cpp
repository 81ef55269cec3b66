/*
 * Replaces the system's printer list with one filled by the test. FakePrinters registers a
 * ListedPrinters catalog and keeps a share in it, so printers added later show up in the same
 * object that answers the queries. Only one such list should live at a time, because the
 * destructor clears the catalog without restoring an earlier one.
 */
#include "support/FakePrinters.h"

#include <QSizeF>

#include "platform/print/Printers.h"

// Outside any unnamed namespace because the header declares this name for its pointer.
class ListedPrinters : public PrinterCatalog {
  public:
    struct Printer {
        QString name;
        QList<QPageSize> sizes;
        int defaultSize = 0;
    };
    QList<Printer> printers;
    QString defaultPrinter;

    // The first of several equal names wins. The pointer goes into the list and may dangle after
    // the next add().
    const Printer* find(const QString& name) const {
        for (const Printer& p : printers) {
            if (p.name == name)
                return &p;
        }
        return nullptr;
    }
    QStringList names() const override {
        QStringList list;
        for (const Printer& p : printers)
            list << p.name;
        return list;
    }
    QString defaultName() const override { return defaultPrinter; }
    QList<QPageSize> pageSizes(const QString& name) const override {
        const Printer* p = find(name);
        return p ? p->sizes : QList<QPageSize>();
    }
    QPageSize defaultPageSize(const QString& name) const override {
        const Printer* p = find(name);
        // An index outside the list, or a printer without sizes, gives an invalid page size
        // instead of a failed access.
        if (!p || p->defaultSize < 0 || p->defaultSize >= p->sizes.size())
            return QPageSize();
        return p->sizes.at(p->defaultSize);
    }
};

FakePrinters::FakePrinters() : list_(std::make_shared<ListedPrinters>()) {
    Printers::setCatalog(list_);
}

FakePrinters::~FakePrinters() {
    Printers::setCatalog(nullptr);
}

FakePrinters& FakePrinters::add(const QString& name, const QList<QPageSize>& sizes,
                                int defaultSize) {
    list_->printers.append({name, sizes, defaultSize});
    return *this;
}

FakePrinters& FakePrinters::setDefaultPrinter(const QString& name) {
    list_->defaultPrinter = name;
    return *this;
}

// The first eight are standard sizes and the rest are made up from the index, which keeps them
// distinct: sizes(10) ends with "Card 8" at 58 x 88 mm and "Card 9" at 59 x 89 mm.
QList<QPageSize> FakePrinters::sizes(int n) {
    static const QPageSize::PageSizeId ids[] = {
        QPageSize::Letter, QPageSize::A4, QPageSize::A5,        QPageSize::B5,
        QPageSize::Legal,  QPageSize::A6, QPageSize::Executive, QPageSize::Tabloid,
    };
    QList<QPageSize> list;
    for (int i = 0; i < n; ++i) {
        if (i < static_cast<int>(std::size(ids)))
            list << QPageSize(ids[i]);
        else
            list << QPageSize(QSizeF(50 + i, 80 + i), QPageSize::Millimeter,
                              QStringLiteral("Card %1").arg(i));
    }
    return list;
}
