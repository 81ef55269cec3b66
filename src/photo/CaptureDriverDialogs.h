#pragma once

#include <optional>

#include "platform/AppError.h"

class QWidget;
class VideoCapture;

// The video source's own dialogs, modal.
namespace CaptureDriverDialogs {
// "Source": the source's picture controls, each on a slider that sets it at once.
void showSource(VideoCapture& capture, QWidget* parent);
// "Format": the source's sizes and rates; a chosen one restarts the picture at that size. The
// error when the source did not start again.
std::optional<AppError> showFormat(VideoCapture& capture, QWidget* parent);
}  // namespace CaptureDriverDialogs
