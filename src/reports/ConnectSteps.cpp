/*
 * Shows the messages of a connection attempt before a failed one requests the exit, then returns
 * the result.
 */
#include "reports/ConnectSteps.h"

#include "platform/AppExit.h"
#include "platform/ui/Dialogs.h"
#include "store/ConnectModule.h"

bool ConnectSteps::DBConnect() {
    const ConnectOutcome outcome = ConnectModule::DBConnect();
    for (const QString& text : outcome.messages())
        Dialogs::message(text);
    if (!outcome.connected())
        AppExit::request();
    return outcome.connected();
}
