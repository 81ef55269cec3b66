/*
 * Holds the one table from menu item names to the windows they open.
 */
#include "shell/MenuCatalog.h"

QHash<QString, MenuWindow>& MenuCatalog::entries() {
    static QHash<QString, MenuWindow> instance;
    return instance;
}

// Adding an item again replaces its entry.
void MenuCatalog::add(const QString& item, MenuWindow window) {
    entries().insert(item, window);
}

// The pointer leads into the table, so use it before the next add or clear.
const MenuWindow* MenuCatalog::find(const QString& item) {
    auto it = entries().constFind(item);
    return it == entries().constEnd() ? nullptr : &it.value();
}

void MenuCatalog::clear() {
    entries().clear();
}
