#pragma once

#include <optional>

#include "platform/AppError.h"

// The designer's placeholder pictures sample.jpg and staticpic.jpg ship with the program and
// are put into the program folder when sample.jpg is missing, each only where no file of its
// name exists in any letter case.
class SamplePictures {
  public:
    static std::optional<AppError> install();
};
