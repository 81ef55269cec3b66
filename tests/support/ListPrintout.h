#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "support/PdfPages.h"

// A printed issue-list page read back. Qt's PDF writer gives the blank of an embedded font the
// text U+0001, so that pdftotext runs "발 급" into one word with a control character: here such
// characters read as blanks.
namespace ListPrintout {
QList<PdfPages::Word> words(const QByteArray& pdf);
// The words of page 1 joined by blanks, in reading order.
QString text(const QByteArray& pdf);
// The box of the first word that starts with `start`, in millimetres.
std::optional<QRectF> boxOf(const QByteArray& pdf, const QString& start);
}  // namespace ListPrintout
