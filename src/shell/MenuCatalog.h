#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

// The windows the main window's menu opens, by menu item name ("mnuInput", ...). An item
// whose window is not in the catalogue is shown disabled.
struct MenuWindow {
    enum class Kind {
        Child,     // modeless child window of the main window
        TopLevel,  // modeless top-level window
        Modal,     // a QDialog shown with exec() and deleted afterwards
    };
    Kind kind = Kind::Modal;
    std::function<QWidget*(QWidget* parent)> create;
    // A child window that opens maximised.
    bool maximised = false;
    // Where a child window that is not maximised places its top, centred horizontally.
    int topTwips = 0;
};

class MenuCatalog {
  public:
    static void add(const QString& item, MenuWindow window);
    static const MenuWindow* find(const QString& item);
    static void clear();  // tests

  private:
    static QHash<QString, MenuWindow>& entries();
};
