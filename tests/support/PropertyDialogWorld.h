#pragma once

#include <memory>

#include "support/ChooserScript.h"
#include "support/RecordingDesignerHost.h"
#include "support/TestEnv.h"

// What a property dialog test works in: a private program folder with fresh shared state,
// scripted message boxes and choosers, a designer, and a data design whose first name carries
// a trailing blank ("학번 ", "이름", "DATA3" … "DATA10").
struct PropertyDialogWorld {
    PropertyDialogWorld();

    // A prepared dialog, shown (not modal); nullptr stays nullptr.
    template <typename Dialog>
    static std::unique_ptr<Dialog> shown(std::unique_ptr<Dialog> dialog) {
        if (dialog)
            dialog->show();
        return dialog;
    }

    TestEnv env;
    BoxScript boxes;
    ChooserScript choosers;
    RecordingDesignerHost host;
};
