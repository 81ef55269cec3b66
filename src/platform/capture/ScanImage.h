#pragma once

#include <sane/sane.h>

#include <QByteArray>
#include <QImage>
#include <QList>

#include "platform/AppError.h"

// One frame as a SANE device delivered it: its parameters and the bytes read to its end.
struct ScanFrame {
    SANE_Parameters parameters{};
    QByteArray data;
};

// The picture of a scan's frames: one grey or RGB frame, or a red, a green and a blue one in
// any order; depth 1 (grey: 1 is black), 8 or 16 (host byte order). A frame of unknown
// height (a hand scanner) has as many lines as were read.
QImage assembleScan(const QList<ScanFrame>& frames, AppError* error = nullptr);
