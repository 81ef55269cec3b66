#include "shell/AppWiring.h"

#include "shell/DataDesignSteps.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "store/ConnectModule.h"
#include "store/DatabaseCreation.h"
#include "store/DatabasePassword.h"

void wireApplication() {
    // Each part of the program adds its start-up steps and menu windows here.
    StartupHooks& hooks = startupHooks();
    hooks.showDataDesignDialog = DataDesignSteps::showDataDesignDialog;
    hooks.loadDataDesign = DataDesignSteps::loadDataDesign;

    // Databases, data sources and the shared connections.
    hooks.databasePassword = [] { return DatabasePassword::read(); };
    hooks.createUserDb = [] { return DatabaseCreation::DBCreation(); };
    hooks.createIssueDb = [] { return DatabaseCreation::IssueDBCreation(); };
    hooks.dbConnect = [] {
        // A failed connection has shown its message and ended the program already.
        ConnectModule::DBConnect();
        return std::optional<AppError>();
    };
}
