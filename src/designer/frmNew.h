#pragma once

#include <QDialog>
#include <QPointer>

#include "designer/DesignerEditing.h"
#include "designer/DesignerHandling.h"
#include "designer/DesignerHost.h"

class DesignerCanvas;
class QAction;
class QMenu;
class QMenuBar;

// The designer window: one side of a card layout on a card-sized canvas, with its menus for
// adding, deleting, direction, the side switch and saving. Exactly one exists while it is
// open; it deletes itself when it closes.
class frmNew : public QDialog, public DesignerHost {
    Q_OBJECT
  public:
    // The open designer, or a new one loaded now from CardFileName and CardDirection. A
    // caller sets those first, may fill the window (a layout loader through DesignerHost),
    // then shows it with showModal.
    static frmNew* load(QWidget* parent = nullptr);
    // The designer that is open, or nullptr.
    static frmNew* current();

    ~frmNew() override;

    // Sets the caption and shows the window modal; returns when it has closed (it is then
    // deleted).
    int showModal(const QString& caption);

    // The side item's caption: "뒷면 디자인" on a front (the default), "앞면 디자인" on a back.
    void setBackSideCaption(const QString& caption);

    // DesignerHost.
    DesignerSlots& designerSlots() override { return objects_; }
    QString selectedObject() const override { return handling_.SelObj(); }
    void jum(const QString& name) override;
    void objectsChanged() override;
    void applyDirection(const QString& direction) override;
    void setBackSideItemVisible(bool visible) override;
    QWidget* designerWindow() override { return this; }

    DesignerHandling& handling() { return handling_; }
    DesignerEditing& editing() { return editing_; }
    // The window's outer size in twips, as the direction sets it.
    QSizeF windowTwips() const { return windowTwips_; }

    // Writes the side to DesignFilePath; a failure is shown and the window stays as it is.
    bool Form_Save();

    void mnuBackSide_Click();
    void mnuSave_Click();
    void mnutest_Click();
    void mnuLand_Click();
    void mnuF_Click();

    DesignerCanvas* SSpCardBackGrd = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuField = nullptr;
    QMenu* mnuDel = nullptr;
    QMenu* mnuSize = nullptr;
    QAction* mnuBackSide = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnutest = nullptr;
    QAction* mnuImage = nullptr;
    QAction* mnuPic = nullptr;
    QAction* mnuStaticText = nullptr;
    QAction* mnuVariableText = nullptr;
    QAction* mnuBarCode = nullptr;
    QAction* mnuDelField = nullptr;
    QAction* mnuLand = nullptr;
    QAction* mnuF = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    explicit frmNew(QWidget* parent);
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                     void (frmNew::*handler)());
    // Counters and selection start again, the window is placed and sized, DesignFilePath
    // follows CardFileName.
    void Form_Load();
    void afterEdit();
    void openPropertyDialog(const QString& name);

    void mnuImage_Click();
    void mnuPic_Click();
    void mnuStaticText_Click();
    void mnuVariableText_Click();
    void mnuBarCode_Click();
    void mnuDelField_Click();

    DesignerSlots objects_;
    DesignerHandling handling_{objects_};
    DesignerEditing editing_{objects_, handling_};
    QSizeF windowTwips_;

    static QPointer<frmNew> current_;
};
