#pragma once

#include <optional>

#include "platform/AppError.h"

// The start-up sequence's data design steps.
namespace DataDesignSteps {
// Shows the data design dialog modal; the caller has set DesignMode.
std::optional<AppError> showDataDesignDialog();
// Loads the stored design into DataKey, DataName and DataLen (DataSetLoader::DATASET_Get);
// shows the error of an unreadable design and goes on.
std::optional<AppError> loadDataDesign();
}  // namespace DataDesignSteps
