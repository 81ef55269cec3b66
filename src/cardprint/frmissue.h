#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "cardprint/CardComposition.h"
#include "platform/AppError.h"

class PersonRecord;
class QCloseEvent;

// The card composition window "발급 카드": the card preview, showing the composition it owns.
// Print jobs compose their cards on a composition of their own, without a window.
class frmissue : public QWidget {
    Q_OBJECT
  public:
    // The window as designed, and by the direction a previewed layout names (twips).
    static constexpr QSize DesignedSize{3075, 4890};
    static constexpr QSize LandscapeSize{4985, 3546};
    static constexpr QSize PortraitSize{3157, 5340};

    // The one composition window, created hidden on first use.
    static frmissue& form();

    // Composes the layout at `layoutPath` for `person` in preview: nothing is printed. The
    // error that stopped it (the layout file missing or empty); nothing when the side was
    // composed.
    std::optional<AppError> Card_Preview(const QString& layoutPath, const PersonRecord& person);

    // The card printer's (OutputDevice's) paper size number; 999999 when none is set.
    int Printer_page();
    // Gives the card printer paper size n; false when it cannot take it.
    bool Printer_pageSet(int n);

    const IssueSurface& surface() const { return composition_.surface(); }
    IssueMembers& members() { return composition_.members(); }
    const CardComposition& composition() const { return composition_; }
    // The card area's place in the window, in pixels.
    QRect cardArea() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    class CardArea;

    explicit frmissue(QWidget* parent = nullptr);
    void sizeFor(const QString& direction);
    void unload();

    CardComposition composition_;
    CardArea* PicBack = nullptr;
};
