#pragma once

class QWidget;

// A window whose background is white, its group boxes included: the style would tint their
// insides grey. Their frames stay a thin line with the title set into it.
namespace WhiteWindow {

void apply(QWidget* window);

}  // namespace WhiteWindow
