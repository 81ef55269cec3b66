/*
 * Runs the design dialog modally or loads the stored design, and returns no error from either,
 * whatever the dialog answered or the loading met.
 */
#include "shell/DataDesignSteps.h"

#include "platform/ui/Dialogs.h"
#include "shell/FrmInputDesign.h"
#include "store/DataSet.h"

std::optional<AppError> DataDesignSteps::showDataDesignDialog() {
    FrmInputDesign dialog;
    dialog.exec();
    return std::nullopt;
}

std::optional<AppError> DataDesignSteps::loadDataDesign() {
    // The sequence goes on after an unreadable design.
    if (const auto error = DataSetLoader::DATASET_Get())
        Dialogs::message(errorBoxText(*error));
    return std::nullopt;
}
