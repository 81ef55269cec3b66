/*
 * Asks the user for a colour or a file through Qt's dialogs, or through a handler set in their
 * place. Each question looks at its handler slot first and opens a dialog only when the slot is
 * empty. The slots last as long as the program, so a handler stays in force until it is replaced
 * or cleared.
 */
#include "platform/ui/Choosers.h"

#include <QColorDialog>
#include <QFileDialog>

namespace {

Choosers::ColourHandler& colourHandler() {
    static Choosers::ColourHandler instance;
    return instance;
}

Choosers::FileHandler& fileHandler() {
    static Choosers::FileHandler instance;
    return instance;
}

}  // namespace

std::optional<QColor> Choosers::colour(QWidget* parent, const QColor& initial) {
    if (colourHandler())
        return colourHandler()(initial);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QString> Choosers::openFile(QWidget* parent, const FileRequest& request) {
    if (fileHandler())
        return fileHandler()(request);
    // A copy, because Qt writes the filter the user ends on back through the pointer, and the
    // request is const.
    QString selected = request.selectedFilter;
    const QString path =
        QFileDialog::getOpenFileName(parent, request.title, request.startFile,
                                     request.filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void Choosers::setColourHandler(ColourHandler handler) {
    colourHandler() = std::move(handler);
}

void Choosers::setFileHandler(FileHandler handler) {
    fileHandler() = std::move(handler);
}

void Choosers::clearHandlers() {
    colourHandler() = nullptr;
    fileHandler() = nullptr;
}
