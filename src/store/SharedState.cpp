/*
 * Keeps the program-wide state in one function-local static, built on first use.
 */
#include "store/SharedState.h"

namespace {
SharedState& instance() {
    static SharedState state;
    return state;
}
}  // namespace

SharedState& shared() {
    return instance();
}

void resetSharedState() {
    instance() = SharedState{};
}
