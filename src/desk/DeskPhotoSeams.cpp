/*
 * Holds the one shared set, created on first use.
 */
#include "desk/DeskPhotoSeams.h"

DeskPhotoSeams& deskPhotoSeams() {
    static DeskPhotoSeams seams;
    return seams;
}
