/*
 * Replaces the colour and file choosers with handlers that log each request and answer from two
 * first-in, first-out queues.
 */
#include "support/ChooserScript.h"

ChooserScript::ChooserScript() {
    // Both handlers hold this object's address, so the destructor has to remove them before the
    // queues are gone.
    Choosers::setColourHandler([this](const QColor& initial) -> std::optional<QColor> {
        colourRequests << initial;
        // A scripted cancel and an exhausted script both come back as nullopt; the request is
        // logged in either case.
        return colours_.isEmpty() ? std::nullopt : colours_.takeFirst();
    });
    Choosers::setFileHandler([this](const Choosers::FileRequest& request) {
        fileRequests << request;
        return files_.isEmpty() ? std::nullopt : files_.takeFirst();
    });
}

ChooserScript::~ChooserScript() {
    Choosers::clearHandlers();
}

ChooserScript& ChooserScript::colour(const QColor& chosen) {
    colours_ << chosen;
    return *this;
}

ChooserScript& ChooserScript::cancelColour() {
    colours_ << std::nullopt;
    return *this;
}

ChooserScript& ChooserScript::file(const QString& path) {
    files_ << path;
    return *this;
}

ChooserScript& ChooserScript::cancelFile() {
    files_ << std::nullopt;
    return *this;
}
