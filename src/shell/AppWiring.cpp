#include "shell/AppWiring.h"

#include "designer/PropertyDialogs.h"
#include "shell/DataDesignSteps.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"

void wireApplication() {
    // Each part of the program adds its start-up steps and menu windows here.
    StartupHooks& hooks = startupHooks();
    hooks.showDataDesignDialog = DataDesignSteps::showDataDesignDialog;
    hooks.loadDataDesign = DataDesignSteps::loadDataDesign;
    PropertyDialogs::install();
}
