#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "cardprint/CardComposer.h"
#include "cardprint/IssueSurface.h"
#include "cardprint/LayoutPictures.h"
#include "cardprint/PrinterOffset.h"
#include "platform/AppError.h"

class QCloseEvent;

// The card composition window "발급 카드": the card preview, and the surface on which print
// jobs compose each card side without showing it. One card painter draws the surface on the
// preview and each composed object on a print job's page.
class frmissue : public QWidget {
    Q_OBJECT
  public:
    // The window as designed, and by the direction a previewed layout names (twips).
    static constexpr QSize DesignedSize{3075, 4890};
    static constexpr QSize LandscapeSize{4985, 3546};
    static constexpr QSize PortraitSize{3157, 5340};

    // The one composition window, created hidden on first use.
    static frmissue& form();

    // Composes the layout at CardFormPath for the preview: nothing is printed. The error that
    // stopped it (the layout file missing or empty); nothing when the side was composed.
    std::optional<AppError> Card_Preview();
    // One side for a print job: the layout at `layoutPath` composed in print mode, each object
    // painted on `page` as it is composed, the stripe text first. The job opens the page
    // before and submits the document after; on an error it prints nothing.
    CardPageResult composePage(const QString& layoutPath, const CardPage& page);

    // The print jobs in one go, as a test print runs them: the printer-object path (PP) and
    // the device-context path (P). The job id, or nothing when no card went to the queue;
    // what Card_Prt could not print and did not show reaches the caller in `untold`.
    std::optional<int> Card_Prt(std::optional<AppError>* untold = nullptr);
    std::optional<int> Card_Prt_Front();
    // The print offsets, in twips.
    static PrintOffsets PRTSET_Get();

    // The card printer's (OutputDevice's) paper size number; 999999 when none is set.
    int Printer_page();
    // Gives the card printer paper size n; false when it cannot take it.
    bool Printer_pageSet(const int& n);

    const IssueSurface& surface() const { return surface_; }
    IssueMembers& members() { return members_; }
    // The card area's place in the window, in pixels.
    QRect cardArea() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    class CardArea;

    explicit frmissue(QWidget* parent = nullptr);
    CardPageResult IssueFile_Load(const QString& path, const CardPage* page);
    void sizeFor(const QString& direction);
    void unload();

    IssueSurface surface_;
    IssueMembers members_;
    LayoutPictures pictures_;
    CardArea* PicBack = nullptr;
};
