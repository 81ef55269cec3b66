#pragma once

#include <QString>

#include "platform/AppError.h"

// The maintenance windows' error boxes: the number, `blanks` blanks and the description.
inline QString errorText(const AppError& error, int blanks = 1) {
    return QString::number(error.number) + QString(blanks, u' ') + error.description;
}
