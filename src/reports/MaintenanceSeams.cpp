/*
 * Keeps the one shared set of window callbacks, built on first use.
 */
#include "reports/MaintenanceSeams.h"

MaintenanceSeams& maintenanceSeams() {
    static MaintenanceSeams seams;
    return seams;
}
