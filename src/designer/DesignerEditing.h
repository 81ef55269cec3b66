#pragma once

#include <QString>

#include "designer/DesignerSlots.h"

class DesignerHandling;

// Adding and deleting the designer's objects, with the window's two request counters.
// Refusals are told through message boxes.
class DesignerEditing {
  public:
    static constexpr int TextLimit = 30;     // a text request above this is refused
    static constexpr int PictureLimit = 12;  // a picture or photo request at this is refused

    DesignerEditing(DesignerSlots& objects, DesignerHandling& handling)
        : objects_(objects), handling_(handling) {}

    // Raised before every text request (refused ones too), lowered by every text deletion.
    qint16 LabelCount = 0;
    // Raised before every picture request and every photo request while no photo is on the
    // card, lowered by every picture or photo deletion.
    qint16 ImageCount = 0;

    void mnuStaticText();    // a fixed text
    void mnuVariableText();  // a variable text, its field "Empty" until one is chosen
    void mnuImage();         // the photo
    void mnuPic();           // a picture
    void mnuBarCode();       // the barcode, or back to its first settings
    void mnuDelField();      // the selected object

    // The window loads: both counters start again.
    void reset();

  private:
    void Set_Label(const QString& kind, bool variable);
    void Set_Image(bool photo, const QString& path);

    DesignerSlots& objects_;
    DesignerHandling& handling_;
};
