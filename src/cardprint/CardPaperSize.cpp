/*
 * Turns a printer's named paper sizes into 1-based numbers and back. Both directions use the same
 * catalog list, so a number means the same size whether it is read or set. The raw device name is
 * tested first, then trimmed, and a printer's size is read or changed only after Printers::choose
 * has taken the name.
 */
#include "cardprint/CardPaperSize.h"

#include "platform/Codepage.h"
#include "platform/print/CardPrinterModel.h"
#include "platform/print/Printers.h"

namespace {

// Position of the size in the list, 1-based; 0 when it is not there. Driver files name
// their sizes uniquely, so the name decides before the dimensions.
int positionOf(const QList<QPageSize>& sizes, const QPageSize& size) {
    if (!size.isValid())
        return 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (sizes[i].key() == size.key())
            return static_cast<int>(i + 1);
    }
    // Reached only when no entry has the size's key, so a match by dimensions cannot win over a
    // later entry with the right name.
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (sizes[i].isEquivalentTo(size))
            return static_cast<int>(i + 1);
    }
    return 0;
}

}  // namespace

int CardPaperSize::page(const QString& outputDevice) {
    if (outputDevice.isEmpty())
        return NoCardPrinter;
    if (!CardPrinterModel::isAccepted(outputDevice))
        CardPrinterModel::warn();
    const QString name = trimBlanks(outputDevice);
    if (!Printers::choose(name))
        return 0;
    return positionOf(Printers::catalog().pageSizes(name), Printers::pageSize(name));
}

bool CardPaperSize::pageSet(const QString& outputDevice, int n) {
    if (outputDevice.isEmpty())
        return false;
    if (!CardPrinterModel::isAccepted(outputDevice)) {
        CardPrinterModel::warn();
        return false;
    }
    const QString name = trimBlanks(outputDevice);
    const std::optional<QPageSize> size = sizeOf(name, n);
    // The size is looked up first, so a number out of range leaves the current printer as it was.
    if (!size || !Printers::choose(name))
        return false;
    Printers::setPageSize(name, *size);
    return true;
}

std::optional<QPageSize> CardPaperSize::sizeOf(const QString& deviceName, int n) {
    if (n < 1 || n > MaxNumber)
        return std::nullopt;
    const QList<QPageSize> sizes = Printers::catalog().pageSizes(deviceName);
    if (n > sizes.size())
        return std::nullopt;
    // With three sizes, n = 3 reads index 2, and n = 4 has already returned nothing.
    return sizes[n - 1];
}
