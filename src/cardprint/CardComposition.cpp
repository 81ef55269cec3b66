#include "cardprint/CardComposition.h"

#include "cardform/CardFormFile.h"
#include "cardform/CardFormReader.h"
#include "cardform/LayoutNames.h"
#include "platform/Codepage.h"
#include "store/Clock.h"
#include "store/PersonRecord.h"

std::optional<CardLayoutFile> CardLayoutFile::read(const QString& path, AppError* error) {
    const QString trimmed = trimBlanks(path);
    auto lines = CardFormFile::readLines(trimmed, error);
    if (!lines)
        return std::nullopt;
    return CardLayoutFile{trimmed, std::move(*lines), LayoutNames::isBackSide(trimmed)};
}

CardComposition::CardComposition(LayoutPictures* keptPictures)
    : pictures_(keptPictures ? *keptPictures : ownPictures_) {
    unload();
}

void CardComposition::unload() {
    members_.PreviewMode = false;
    members_.BarPrintWidth = 0;
    members_.BarPrintHeight = 0;
    surface_.clear();
    surface_.PicBack.size = SurfaceArea::Designed;
}

void CardComposition::leaveIn(SharedState& state) const {
    state.layout = layout_;
    state.object = object_;
}

CardPageResult CardComposition::IssueFile_Load(
    const CardLayoutFile& layout, const PersonRecord& person, const CardPage* page,
    const std::function<void(const QString&)>& onDirection) {
    members_.PreviewMode = page == nullptr;
    members_.PairLeft = 0;
    members_.PairWidth2 = 0;
    // Each side starts on an empty surface, so that nothing of an earlier layout shows or
    // prints with it.
    surface_.clear();
    CardComposer composer({surface_, members_, pictures_, layout_, object_, shared().DataName,
                           person, Clock::now(), layout.backSide, page, onDirection});
    CardFormReader(layout_, object_).read(layout.lines, composer);
    composer.finish();
    return composer.result();
}

std::optional<AppError> CardComposition::preview(
    const QString& layoutPath, const PersonRecord& person,
    const std::function<void(const QString&)>& onDirection) {
    members_.PreviewMode = true;
    AppError error;
    const auto layout = CardLayoutFile::read(layoutPath, &error);
    if (!layout) {
        surface_.clear();
        return error;
    }
    return IssueFile_Load(*layout, person, nullptr, onDirection).error;
}

CardPageResult CardComposition::composePage(const CardLayoutFile& layout,
                                            const PersonRecord& person, const CardPage& page) {
    return IssueFile_Load(layout, person, &page, {});
}

CardPageResult CardComposition::composePage(const QString& layoutPath, const PersonRecord& person,
                                            const CardPage& page) {
    members_.PreviewMode = false;
    AppError error;
    const auto layout = CardLayoutFile::read(layoutPath, &error);
    if (!layout) {
        surface_.clear();
        return {{}, error, false};
    }
    return composePage(*layout, person, page);
}
