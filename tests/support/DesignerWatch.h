#pragma once

#include <functional>

class frmNew;

// Runs `action`, during which the designer window opens modal: `look` sees the window once it
// shows, then it is closed (and deleted). Returns whether it showed.
bool whileDesignerShown(const std::function<void()>& action,
                        const std::function<void(frmNew&)>& look);
