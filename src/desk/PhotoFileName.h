#pragma once

#include <QString>

#include <array>
#include <optional>

// The photo file name of the person on the desk, derived each time from the panel by the
// photo-name rule of the settings.
struct PhotoNameInput {
    QString rule;                    // the photo-name rule, trimmed
    QString type;                    // the photo type, trimmed: "JPG", "BMP", "GIF"
    std::array<QString, 10> names;   // the ten field labels
    std::array<QString, 10> values;  // the ten data boxes
    bool hasAutoId = false;          // key flag "N": the record has a number
    int autoId = 0;                  // the shown record's Auto_ID, 0 for none
    bool adding = false;             // a new record is being entered, not yet saved
};

struct PhotoName {
    QString name;  // empty: no photo file
    // Why no name could be given, for the operator; nothing when there is no fault.
    std::optional<QString> message;
};

class PhotoFileName {
  public:
    static constexpr int MaxNameBytes = 255;
    static PhotoName build(const PhotoNameInput& input);
    // Whether `name` can name a file in the photo folder and nothing else: no folder part,
    // no control character, at most 255 bytes.
    static bool isPlainFileName(const QString& name);
};
