/*
 * Holds the one set of hooks, created on the first call, that callers share.
 */
#include "designer/DesignerSeams.h"

DesignerSeams& designerSeams() {
    static DesignerSeams seams;
    return seams;
}
