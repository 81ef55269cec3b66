/*
 * Keeps the single set of hooks, created on first use, that providers fill and MDIMainForm reads.
 */
#include "shell/StartupHooks.h"

StartupHooks& startupHooks() {
    static StartupHooks hooks;
    return hooks;
}
