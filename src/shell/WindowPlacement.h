#pragma once

// Window placement moved to platform/, where the designer windows reach it too.
#include "platform/WindowPlacement.h"
