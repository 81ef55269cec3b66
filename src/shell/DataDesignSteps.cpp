/*
 * Wraps the data design dialog and loader as start-up steps, which report no error whatever the
 * outcome.
 */
#include "shell/DataDesignSteps.h"

#include "shell/FrmInputDesign.h"
#include "store/DataSet.h"

std::optional<AppError> DataDesignSteps::showDataDesignDialog() {
    FrmInputDesign dialog;
    dialog.exec();
    return std::nullopt;
}

std::optional<AppError> DataDesignSteps::loadDataDesign() {
    DataSetLoader::DATASET_Get();
    return std::nullopt;
}
