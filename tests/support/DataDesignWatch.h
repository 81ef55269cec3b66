#pragma once

#include <functional>

class FrmInputDesign;

// Runs `act` on the data design dialog once its exec() has shown it.
void whenDataDesignShown(std::function<void(FrmInputDesign*)> act);
