#pragma once

#include <functional>

// What the maintenance windows need of the windows around them, filled by the application's
// wiring.
struct MaintenanceSeams {
    // The data design dialog, shown modal after DesignMode is set; true when it saved
    // DATASET.vrl. When the operator ends the program from it, AppExit::requested() is set.
    std::function<bool()> showDataDesign;
};

MaintenanceSeams& maintenanceSeams();
