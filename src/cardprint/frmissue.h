#pragma once

#include <QWidget>

// The card composition window. Print jobs compose cards on it without showing it; the
// settings dialog's paper size probe reads and sets the card printer's paper size through it.
class frmissue : public QWidget {
    Q_OBJECT
  public:
    // The one composition window, created hidden on first use.
    static frmissue& form();

    // The card printer's (OutputDevice's) paper size number; 999999 when none is set.
    int Printer_page();
    // Gives the card printer paper size n; false when it cannot take it.
    bool Printer_pageSet(const int& n);

  private:
    explicit frmissue(QWidget* parent = nullptr);
};
