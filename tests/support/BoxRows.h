#pragma once

#include <QString>
#include <QStringList>

struct CardBarcode;
struct CurrentObject;

// Layout lines whose boxes cannot be drawn (huge, tiny, negative, zero, not finite, beyond 16
// bits; beyond the card's page for the barcode) and lines at the edges of what can, as the
// rows of a QtTest table with the columns:
//   "line"    the item line; %1 stands for a picture file's path
//   "object"  what it names: "IMAGE2", "LABEL2", "PHOTO" or "BARCODE"
//   "preset"  the width and height that earlier lines left, for a line too short to give its
//             own (0: none needed)
//   "built"   whether the object is built
namespace BoxRows {
enum class Which { All, Unbuilt };
void addRows(Which which = Which::All);

// What the lines before leave for a short line: `preset` as the width and height of the
// current object and of the barcode (nothing for 0); the current colours as numbers, so that a
// text fails for its box alone.
void applyPreset(float preset, CurrentObject& object, CardBarcode& barcode);

// A portrait side of the row's line first (so that a short one takes the preset), then
// picture 1 showing `picture` and text 1, which are always built.
QStringList layout(const QString& rowLine, const QString& picture);
// Where the lines after the row's line are, in twips.
constexpr float PictureLeft = 200, PictureTop = 300, PictureWidth = 1000, PictureHeight = 800;
}  // namespace BoxRows
