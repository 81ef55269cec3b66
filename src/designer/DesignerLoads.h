#pragma once

class DesignerHost;

// The two loaders that fill the designer window from a layout file: the head line's sides
// show or hide the side-switch item, its direction sizes the canvas and the window.
namespace DesignerLoads {
// The designer's own loader: the file at DesignFilePath (the side switch).
void Design_Load(DesignerHost& host);
// The open dialog's loader: the file at CardFormPath.
void EditFile_Load(DesignerHost& host);
}  // namespace DesignerLoads
