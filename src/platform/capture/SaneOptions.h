#pragma once

#include <sane/sane.h>

#include <QString>
#include <QStringList>

// The options of an open SANE device, set by name in each option's own type. A device that
// lacks an option, or has it inactive or fixed, keeps its own value.
class SaneOptions {
  public:
    explicit SaneOptions(SANE_Handle handle) : handle_(handle) {}

    // A string option, to the first of `wanted` that its list holds (letter case ignored).
    SANE_Status setString(const char* name, const QStringList& wanted);
    // An integer or fixed-point option, to the allowed value nearest to `value`.
    SANE_Status setNumber(const char* name, double value);

  private:
    SANE_Int find(const char* name, const SANE_Option_Descriptor** descriptor) const;

    SANE_Handle handle_;
};
