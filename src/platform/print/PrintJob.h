#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QString>

#include <functional>
#include <optional>

#include "platform/AppError.h"
#include "platform/print/CupsJob.h"

class QPdfWriter;

// One print job on an installed printer. Its pages are painted into a PDF document at the
// printer's page and resolution, and the document is handed to the printer's queue through
// CupsJob with the job's options, so that a job the queue refuses is an error and not a
// silent loss.
class PrintJob {
  public:
    struct Page {
        QPageSize size;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int dotsPerInch = 300;
        QString paper;  // the printer's name of its paper size; empty when it has none
    };
    enum class Sides { OneSided, TwoSidedLongEdge, TwoSidedShortEdge };
    enum class Colour { Colour, Monochrome };

    // The pages of a document being painted. The first page starts when its painter is first
    // asked for, so that a document on which nothing is painted stays empty.
    class Pages {
      public:
        // The painter of the current page; nullptr when the document cannot be started.
        QPainter* painter();
        // Ends the current page and starts the next; false when that fails.
        bool newPage();
        double dotsPerInch() const;

      private:
        friend class PrintJob;
        explicit Pages(QPdfWriter& writer) : writer_(writer) {}

        QPdfWriter& writer_;
        QPainter painter_;
        bool started_ = false;
    };
    using Paint = std::function<void(Pages& pages)>;

    // A job for the printer of exactly this device name, on the page it starts from: its
    // paper as set in this run (else its driver's default, else `fallback`), its default
    // orientation and resolution.
    PrintJob(const QString& printer, const QPageSize& fallback);

    const QString& printer() const { return printer_; }
    Page& page() { return page_; }
    const Page& page() const { return page_; }
    void setSides(Sides sides) { sides_ = sides; }
    void setColour(Colour colour) { colour_ = colour; }
    // The job's IPP attributes: the sides and the colour mode when set, and the printer's
    // paper as its media.
    CupsJob::Options options() const;

    // The document that `paint` paints on pages like `page`, as PDF; empty when it painted
    // nothing.
    static QByteArray render(const Page& page, const Paint& paint);
    QByteArray render(const Paint& paint) const { return render(page_, paint); }
    // Hands the document to the printer's queue as one job named `title`: its job id, or
    // nothing with the error. A `held` job waits in the queue until it is released.
    std::optional<int> submit(const QString& title, const QByteArray& document,
                              AppError* error = nullptr, bool held = false) const;

  private:
    QString printer_;
    Page page_;
    std::optional<Sides> sides_;
    std::optional<Colour> colour_;
};
