#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "cardprint/CardComposer.h"
#include "cardprint/IssueSurface.h"
#include "cardprint/LayoutPictures.h"
#include "platform/AppError.h"
#include "store/SharedState.h"

class PersonRecord;

// One card side's layout file as read once: its path, its lines and whether it is a back
// layout (a name ending in "뒤.cdf"), decided here and nowhere else.
struct CardLayoutFile {
    QString path;
    QStringList lines;
    bool backSide = false;

    // The file at `path` (blanks at both ends removed); nothing and `error` when it cannot be
    // read or is empty.
    static std::optional<CardLayoutFile> read(const QString& path, AppError* error = nullptr);
};

// The composition of card sides: the surface with one slot per object, the members its parts
// share, the layout and object values the last side left, and the decoded pictures. It
// composes a side from the layout, the person and (for print) the page it is handed; it needs
// no window, only a QGuiApplication for fonts.
class CardComposition {
  public:
    // `keptPictures`: decoded pictures kept between compositions (nothing: its own).
    explicit CardComposition(LayoutPictures* keptPictures = nullptr);
    CardComposition(const CardComposition&) = delete;
    CardComposition& operator=(const CardComposition&) = delete;

    // A side for the preview: nothing is printed. The error that stopped it (the layout file
    // missing or empty); nothing when the side was composed. `onDirection` hears the direction
    // the head line names.
    std::optional<AppError> preview(const QString& layoutPath, const PersonRecord& person,
                                    const std::function<void(const QString&)>& onDirection = {});
    // A side for print: each object painted on `page` as it is composed, the stripe text first.
    // On an error the page must not be printed.
    CardPageResult composePage(const CardLayoutFile& layout, const PersonRecord& person,
                               const CardPage& page);
    CardPageResult composePage(const QString& layoutPath, const PersonRecord& person,
                               const CardPage& page);

    // The surface starts afresh, preview mode ends and the barcode's printed size is 0, as in
    // a newly loaded window; the other members keep their values.
    void unload();

    const IssueSurface& surface() const { return surface_; }
    IssueMembers& members() { return members_; }
    const IssueMembers& members() const { return members_; }
    // The head line and barcode values, and the object line values, the last side left.
    const LayoutHeader& layout() const { return layout_; }
    const CurrentObject& object() const { return object_; }
    // Leaves them where the designer's windows read them.
    void leaveIn(SharedState& state) const;

  private:
    CardPageResult IssueFile_Load(const CardLayoutFile& layout, const PersonRecord& person,
                                  const CardPage* page,
                                  const std::function<void(const QString&)>& onDirection);

    IssueSurface surface_;
    IssueMembers members_;
    LayoutHeader layout_;
    CurrentObject object_;
    LayoutPictures ownPictures_;
    LayoutPictures& pictures_;
};
