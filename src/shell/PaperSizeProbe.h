#pragma once

#include <functional>

// The CR805 paper size probe: finds the smallest paper size number, other than the one the
// card printer (OutputDevice) reports, that the printer takes. It stores nothing.
class PaperSizeProbe {
  public:
    static constexpr int LastNumber = 256;

    enum class Outcome {
        Unrecognised,  // the printer reported paper size 0
        Found,
        NotFound,
    };
    struct Result {
        Outcome outcome = Outcome::NotFound;
        int reported = 0;
        int found = 0;
    };
    struct Observer {
        std::function<void(int)> reported;  // the number the printer reports
        std::function<void(int)> refused;   // a number tried and not taken
    };

    static Result run(const Observer& observer);
};
