#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "platform/ui/Choosers.h"

// Answers the colour and file choosers from a script and keeps what they were asked. A chooser
// whose script has run out is cancelled.
class ChooserScript {
  public:
    ChooserScript();
    ~ChooserScript();
    ChooserScript(const ChooserScript&) = delete;
    ChooserScript& operator=(const ChooserScript&) = delete;

    ChooserScript& colour(const QColor& chosen);
    ChooserScript& cancelColour();
    ChooserScript& file(const QString& path);
    ChooserScript& cancelFile();

    QList<QColor> colourRequests;
    QList<Choosers::FileRequest> fileRequests;

  private:
    QList<std::optional<QColor>> colours_;
    QList<std::optional<QString>> files_;
};
