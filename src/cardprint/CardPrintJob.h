#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include "cardprint/CardComposition.h"
#include "cardprint/PrinterOffset.h"
#include "platform/AppError.h"
#include "platform/print/PrintJob.h"

class LayoutPictures;
class PersonRecord;

// What a card print job is handed: the layout chosen (a front, or a back chosen by itself), the
// card printer's device name and the person. Whether the layout is a back layout is decided
// here, once.
struct CardPrintInput {
    CardPrintInput(const QString& layoutPath, const QString& printer, const PersonRecord& person,
                   LayoutPictures* keptPictures = nullptr);

    QString layoutPath;
    QString printer;
    const PersonRecord& person;
    bool backSide = false;
    // Decoded pictures kept between jobs; nothing: the job decodes its own.
    LayoutPictures* keptPictures = nullptr;
};

// One card print job: the front layout and, for a two-sided layout, its back on a second page
// of the same document, for the card printer on either print path ("PP" the printer's own
// text output, "P" its device context), each side's layout file read once. It runs in two
// steps, so that the issue command can store its rows in between: prepare() makes the checks,
// shows their messages and renders the card's PDF; submit() hands it to the printer's queue.
// A job that stops submits nothing; whether the card went to the queue is told by its job id.
class CardPrintJob {
  public:
    CardPrintJob(PrintPath path, const CardPrintInput& input);
    CardPrintJob(CardPrintJob&&) = default;

    // Steps up to the document: no printer, the model warning, the printer by its exact name,
    // orientation and sides from the front's head line, the paper from CRPaper, the offsets,
    // then the front and the back composed onto the pages. False when the job stopped.
    bool prepare();
    // Hands the document to the queue; the job id, nothing when the queue did not take it.
    // A `held` job waits in the queue until CupsJob::release().
    std::optional<int> submit(bool held = false);
    // Cancels the submitted job.
    bool cancel(AppError* error = nullptr);

    // What stopped the job and was not shown yet: on the printer-object path the caller
    // reports it; the device-context path shows its errors itself ("인쇄오류").
    const std::optional<AppError>& untoldError() const { return untold_; }

    PrintPath path() const { return path_; }
    QString printer() const;
    const QByteArray& document() const { return document_; }
    CupsJob::Options options() const;
    QString title() const;
    std::optional<int> jobId() const { return jobId_; }

    const CardPrintInput& input() const { return input_; }
    // The composition of the job's last side.
    const CardComposition& composition() const { return *composition_; }

    // The whole job in one go (a test print): the job id, or nothing.
    static std::optional<int> run(PrintPath path, const CardPrintInput& input,
                                  std::optional<AppError>* untold = nullptr);

    // Whether the printer takes no duplex setting: a Datacard RP90, whose driver file names
    // it with blanks that a queue name writes as "_" or "-".
    static bool takesNoDuplex(const QString& deviceName);

  private:
    bool stop(const AppError& error, bool shown);
    bool composeSide(PrintJob::Pages& pages, const CardLayoutFile& layout);
    void leaveState(const QString& lastSide) const;

    PrintPath path_;
    CardPrintInput input_;
    std::unique_ptr<CardComposition> composition_;
    QString headLine_;
    std::optional<PrintJob> job_;
    PrintOffsets offsets_;
    QByteArray document_;
    std::optional<AppError> untold_;
    std::optional<int> jobId_;
};
