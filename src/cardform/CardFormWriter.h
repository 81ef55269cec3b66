#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "cardform/CardSide.h"
#include "platform/AppError.h"

// Texts that go into a layout file field. The file has no quoting: a "#" would split its
// field and a CR or LF would end its line, shifting every later field.
namespace CardFormText {
// Whether the text holds none of "#", CR and LF.
bool isStorable(QStringView text);
// What a dialog shows when it refuses a text that is not storable.
QString refusalMessage();
}  // namespace CardFormText

// Writes a card side as a layout file: the head line, the background line, the pictures in
// slot order, the texts with a caption in slot order, the barcode and the photo, each line in
// CP949 ended by CR LF.
class CardFormWriter {
  public:
    static constexpr int RefusedText = 5;  // the error number of a refused text

    // The lines of the file; nothing when a text field would hold "#", CR or LF (the error
    // names the object).
    static std::optional<QStringList> lines(const CardSide& side, AppError* error = nullptr);
    static std::optional<QByteArray> encode(const CardSide& side, AppError* error = nullptr);
    // Replaces the file at `path` as a whole; on any failure the old file stays as it was.
    static bool save(const QString& path, const CardSide& side, AppError* error = nullptr);
};
