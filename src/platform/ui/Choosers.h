#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The colour and file-open choosers. Windows ask through this layer, so that tests can answer
// from a script and read back what was asked.
class Choosers {
  public:
    struct FileRequest {
        QStringList filters;  // "Name (*.ext *.EXT)" entries
        QString selectedFilter;
        QString startFile;  // the file the chooser starts on; empty: none
        QString title;      // empty: the chooser's own
    };

    // nullopt when cancelled.
    static std::optional<QColor> colour(QWidget* parent, const QColor& initial);
    static std::optional<QString> openFile(QWidget* parent, const FileRequest& request);

    // Handlers replace the real choosers (tests).
    using ColourHandler = std::function<std::optional<QColor>(const QColor& initial)>;
    using FileHandler = std::function<std::optional<QString>(const FileRequest& request)>;
    static void setColourHandler(ColourHandler handler);
    static void setFileHandler(FileHandler handler);
    static void clearHandlers();
};
