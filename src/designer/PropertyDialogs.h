#pragma once

#include <QString>

#include <memory>

class DesignerHost;
class FrmBarSet;
class frmImageSet;
class frmTextSet;

// The designer's double-click: the property dialog of an object, created beside the designer
// and filled with the object's values in the order the dialogs rely on, then shown modal.
namespace PropertyDialogs {
// "LABEL" n.
std::unique_ptr<frmTextSet> textDialog(DesignerHost& host, const QString& name);
// "IMAGE" n, the photo ("Photo" or "PHOTO") or the empty canvas ("BackGround").
std::unique_ptr<frmImageSet> pictureDialog(DesignerHost& host, const QString& name);
// "BARCOD1".
std::unique_ptr<FrmBarSet> barcodeDialog(DesignerHost& host, const QString& name);

// Opens the named object's dialog modal and returns when it is closed; a name that designates
// no object opens nothing.
void open(DesignerHost& host, const QString& name);
// Makes open() the designer window's double-click seam.
void install();
}  // namespace PropertyDialogs
