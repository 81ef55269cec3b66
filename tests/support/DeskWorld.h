#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

#include "store/SettingsRecords.h"
#include "support/TestEnv.h"

class DbConnection;
class FrmInput;
class MDIMainForm;
class QMdiSubWindow;
class QTimer;
class frmNameRdo;

// One installation with the issue desk: its own program folder and odbc.ini (TestEnv), a data
// design in the shared state, both databases made by DatabaseCreation behind their registered
// data sources, both settings files, the main window, and a script for the message boxes.
// The design: 학번, 학과, 성명 and DATA4 ... DATA10, 10 characters each (학과 20).
class DeskWorld {
  public:
    explicit DeskWorld(const QString& keyFlag = QStringLiteral("Y"),
                       const std::function<void(std::array<QString, 11>& names)>& rename = {});
    ~DeskWorld();

    // The data design in the shared state, as a world of this kind has it.
    static void useDesign(const QString& keyFlag,
                          const std::function<void(std::array<QString, 11>& names)>& rename = {});

    TestEnv env;
    BoxScript boxes;
    // What writeSettings() stores: photos off, a photo folder below the test's folder.
    VirSet settings;

    QString photoFolder() const;
    void writeSettings() const;

    // Rows straight into the databases through their data sources. A person's fields are
    // given from field 1 on; missing ones stay null, and so does a null QVariant. Returns
    // the new Auto_ID under key flag "N", 0 otherwise.
    int addPerson(const QVariantList& fields, const QVariant& count = {},
                  const QVariant& issueDate = {}, const QVariant& inputDate = {},
                  const QVariant& autoId = {});
    void addIssue(const QVariant& fieldOne, const QVariant& count, const QVariant& issueDate,
                  const QVariant& layout = {}, const QVariant& fee = {},
                  const QVariantList& otherFields = {});
    DbConnection& users();
    DbConnection& issues();

    // Opens the desk from the menu as F1 does; null when it did not open.
    FrmInput* open();
    QMdiSubWindow* deskWindow() const;
    MDIMainForm& main() { return *main_; }

    // Runs `act` on the pick list once a search shows it and it has run its query; `seen`
    // becomes true then. Watches as long as the returned timer lives.
    [[nodiscard]] static std::unique_ptr<QTimer> onPickList(
        const std::function<void(frmNameRdo*)>& act, bool* seen = nullptr);

    // A photo in a real format under `name` in the photo folder.
    QImage writePhoto(const QString& name, const char* format = "JPG",
                      QSize size = QSize(30, 40)) const;

  private:
    std::shared_ptr<DbConnection> users_;
    std::shared_ptr<DbConnection> issues_;
    std::unique_ptr<MDIMainForm> main_;
};
