#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "reports/IssueListPages.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

// "문서 미리보기": the issue list laid out as its printed pages, one page at a time at a chosen
// zoom, with page navigation, the printer set-up and printing, each page a job of its own.
// The page is laid out as on paper and the zoom scales the view, so the screen shows what
// prints.
class FrmPreView : public QDialog {
    Q_OBJECT
  public:
    // `list` is what the zoom command lays out under the title "발 급 리 스 트".
    explicit FrmPreView(ListSheet list, QWidget* parent = nullptr);
    ~FrmPreView() override;

    // Lays out `list` under `title` and shows its first page. False, with nothing laid out,
    // when the system has no printer.
    bool LsvPrn(const QString& title, const ListSheet& list);
    // Whether the system has a printer.
    static bool Printer_Check();

    // The entries of the zoom list and their factors.
    static const QStringList& zoomEntries();
    static double zoomFactorOf(int entry);

    int currentPage() const { return current_; }
    const IssueListPages* pages() const { return pages_ ? &*pages_ : nullptr; }
    // The printer the next print run goes to (empty: none).
    QString printerForRun() const;
    bool isPrinting() const { return printing_; }
    // Whether the close button (not the window's close box) closed the preview.
    bool closedByButton() const { return closedByButton_; }

    // Tool panel: cmd(0) prints, 1 printer set-up, 3 and 4 previous and next page, 6 and 7
    // zoom out and in, 8 closes.
    QPushButton* cmd(int index) const { return cmd_.at(index); }
    QLineEdit* Txt;
    QLabel* Lbl;
    QComboBox* CboPaper;
    QPrintPreviewWidget* PbBg;

  public slots:
    void cmd_Click(int index);
    void CboPaper_Click();
    void Txt_Enter();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void buildControls();
    void showPage(int page);
    void paintPage(QPrinter* printer);
    void printAll();
    void setRunning(bool running);

    ListSheet list_;
    std::unique_ptr<QPrinter> screen_;
    std::optional<IssueListPages> pages_;
    std::array<QPushButton*, 9> cmd_{};
    int current_ = 0;
    QString chosenPrinter_;
    bool printing_ = false;
    bool closedByButton_ = false;
};
