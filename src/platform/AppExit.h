#pragma once

// Ending the program. request() ends every running event loop; its callers return at once.
// A request made before the main loop runs makes main() end without entering it.
class AppExit {
  public:
    static void request(int code = 0);
    static bool requested();
    static int code();
    static void reset();  // tests: a fresh run
};
