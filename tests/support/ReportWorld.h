#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>

#include "support/DeskWorld.h"

class QMdiSubWindow;
class QWidget;
class frmDateSel;
class frmIssueList;
class frmListSel;

// An installation for the issue reports: the desk's world (both databases behind their data
// sources, the main window, scripted boxes) with the shared issue connection open and the
// clock fixed at 2024-03-05.
class ReportWorld : public DeskWorld {
  public:
    explicit ReportWorld(const QString& keyFlag = QStringLiteral("Y"),
                         const std::function<void(std::array<QString, 11>& names)>& rename = {});
    ~ReportWorld();

    static QDate today() { return {2024, 3, 5}; }

    // The query windows as F2 and F3 open them; null when they did not open.
    frmDateSel* openDateQuery();
    frmListSel* openConditionQuery();
    // The issue list window, when it is open.
    static frmIssueList* issueList();
    QMdiSubWindow* subWindowOf(const QWidget* window);
    bool isOpen(const QWidget* window) { return subWindowOf(window) != nullptr; }

    // Makes another child window active, then `window` again.
    void leaveAndComeBack(QWidget* window);
};
