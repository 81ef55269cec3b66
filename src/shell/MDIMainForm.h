#pragma once

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

#include <optional>

#include "platform/AppError.h"

// The main window: runs the start-up sequence while it loads, then opens every function
// from its menu.
class MDIMainForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit MDIMainForm(QWidget* parent = nullptr);
    ~MDIMainForm() override;

    // The login's hand-over: creates the main window, runs its load, shows it maximised.
    static MDIMainForm* openFromLogin(QWidget* login);
    // The one main window of the run, if any.
    static MDIMainForm* instance();

    // The start-up sequence. Returns false when it stopped early or the program is ending.
    bool MDIForm_Load(QWidget* login = nullptr);
    bool startupCompleted() const { return startupCompleted_; }
    const QStringList& stepsRun() const { return stepsRun_; }

    // Opens the window of a menu item as the menu does (also used by tests).
    void openMenuWindow(const QString& item);
    QMdiArea* mdiArea() const { return mdiArea_; }
    QAction* menuAction(const QString& item) const { return actions_.value(item); }

    QMenu* mnuemp1 = nullptr;
    QMenu* mnuSet = nullptr;
    QMenu* mnuCardDesign = nullptr;

  public slots:
    void mnuExit_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    QAction* addItem(QMenu* menu, const QString& item, const QString& caption,
                     const QKeySequence& shortcut);
    std::optional<AppError> runStep(const QString& name,
                                    const std::function<std::optional<AppError>()>& step);
    bool stop(const AppError& error);
    void updateMenuState();

    QMdiArea* mdiArea_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QPointer<QWidget>> openWindows_;
    QString stepName_;
    QStringList stepsRun_;
    bool startupCompleted_ = false;
};
