#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

#include "cardform/CardFormReader.h"
#include "cardform/UnbuiltObjects.h"

struct DesignerSlots;
struct SharedState;

// Reads a layout file into the designer's object slots, line by line, by the one reading
// rule. Loading does not clear the slots first: each line sets the object it names and
// leaves the others. Every built object is shown and enabled. A picture file that cannot be
// read (the photo's sample.jpg too) leaves its object in place with a stand-in picture, so
// that the object stays visible and is saved again with its path; the other objects are
// built all the same. Each picture file is decoded once per load, however many lines name it.
class LayoutLoader : public CardFormHandler {
  public:
    enum class Kind {
        // The designer's own loader (the side switch, the test print): object names as
        // written, upper case only; building errors pass without a message.
        Designer,
        // The open dialog's loader: names trimmed, any case; the building errors are shown
        // in one message when the load ends, except a picture whose folder is gone.
        Edit,
    };
    using Object = CardSlot::Object;

    // The message of a file whose folder is missing.
    static QString missingFileMessage();

    LayoutLoader(Kind kind, DesignerSlots& objects, SharedState& state);

    // Head field 0 ("1", "2", ...) and field 1 (the direction), when the head line has them.
    std::function<void(const QString& sides)> onSides;
    std::function<void(const QString& direction)> onDirection;
    // After each object is built (print mode draws it).
    std::function<void(const CardSlot& built)> onBuilt;

    // Reads the file at `path` (blanks at both ends removed). A missing folder shows the
    // missing-file message; a file that cannot be read otherwise ends the load without one.
    // Returns whether the file was read.
    bool load(const QString& path);

    // What the last load could not build, as the open dialog's loader tells it.
    const UnbuiltObjects& unbuilt() const { return unbuilt_; }

    // The reading rule's events.
    void head(int fields) override;
    CardText textBefore(int slot) const override;
    CardBarcode barcodeBefore() const override;
    void item(const CardFormItem& item) override;

  private:
    struct Decoded {
        QImage image;
        AppError error;  // when the image is null
    };
    // More files than a side names are not kept.
    static constexpr int MostDecoded = 32;

    // Loads a picture file, or the stand-in when it cannot be read.
    QImage picture(const QString& path);
    const Decoded& decoded(const QString& path);
    const QString& samplePicturePath();
    void report(const AppError& error);

    Kind kind_;
    DesignerSlots& objects_;
    SharedState& state_;
    // What one load keeps.
    QHash<QString, Decoded> decoded_;
    std::optional<QString> samplePicturePath_;
    UnbuiltObjects unbuilt_;
    int line_ = 0;
};
