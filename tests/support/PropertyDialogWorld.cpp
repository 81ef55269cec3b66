/*
 * Overwrites shared data names 1 to 10 after the members, `env` first, have been constructed.
 */
#include "support/PropertyDialogWorld.h"

#include "store/SharedState.h"

PropertyDialogWorld::PropertyDialogWorld() {
    shared().DataName[1] = QStringLiteral("학번 ");
    shared().DataName[2] = QStringLiteral("이름");
    for (int k = 3; k <= 10; ++k)
        shared().DataName[k] = QStringLiteral("DATA%1").arg(k);
}
