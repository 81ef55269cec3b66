/*
 * Builds the designer's test print as a one-page PDF and hands it to the card printer's queue.
 * Card_Prt runs prepare, which checks the printer, reads the layout's head line, sets up the page
 * and calls render; Card_Prt then submits the result. Render loads the file again through
 * LayoutLoader, whose callback paints each object as it is built. Printer name, file path and head
 * line come and go through the shared state.
 */
#include "designer/DesignerTestPrint.h"

#include <QPainter>

#include <optional>

#include "cardform/CardFormFile.h"
#include "cardform/CardFormReader.h"
#include "cardform/CardPainter.h"
#include "designer/DesignerHost.h"
#include "designer/DesignerSlots.h"
#include "designer/LayoutLoader.h"
#include "platform/Codepage.h"
#include "platform/Twips.h"
#include "platform/print/CardPrinterModel.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"

namespace {

// The card's portrait paper, for a printer that names no paper of its own.
QPageSize portraitCard() {
    // The short edge is given as the width, so the paper itself stays portrait. A landscape card
    // is made by the page's orientation, not by swapping these edges.
    return QPageSize(
        QSizeF(CardSide::ShortEdge / Twips::PerInch, CardSide::LongEdge / Twips::PerInch),
        QPageSize::Inch);
}

// A page the printer did not take.
QString notPrintedMessage(const AppError& error) {
    return QStringLiteral("테스트 인쇄를 하지 못했습니다.\n") + errorBoxText(error);
}

}  // namespace

std::optional<QPageLayout::Orientation> DesignerTestPrint::orientationOf(const QString& headLine) {
    // A line without "#" gives a single field and so no orientation. In "A#세로#B" the second field,
    // at index 1, gives portrait.
    const QStringList fields = headLine.split(u'#');
    if (fields.size() < 2)
        return std::nullopt;
    if (fields.at(1) == u"세로")
        return QPageLayout::Portrait;
    if (fields.at(1) == u"가로")
        return QPageLayout::Landscape;
    return std::nullopt;
}

CardBox DesignerTestPrint::barcodeTarget(const CardBarcode& barcode) {
    return barcode.printedBox();
}

QByteArray DesignerTestPrint::render(const QString& path, const DesignerSlots& objects,
                                     const PrintJob::Page& page) {
    return PrintJob::render(page, [&](PrintJob::Pages& pages) {
        std::optional<CardPainter> card;
        // Print mode reads into a copy, so that the designer's objects stay as they are.
        DesignerSlots copy = objects;
        // The loader fills `copy` and the callback reads the same slots by reference, so onBuilt
        // has to be set before load runs.
        LayoutLoader loader(LayoutLoader::Kind::Designer, copy, shared());
        loader.onBuilt = [&](const CardSlot& built) {
            using Object = CardSlot::Object;
            // Leaving before a painter is requested keeps a side with only a background from
            // starting a page.
            if (built.object == Object::None || built.object == Object::Background)
                return;
            if (!card) {
                // The painter is created at the first printable object and kept for the later
                // ones. Without one this object is skipped, and the next object asks again.
                QPainter* painter = pages.painter();
                if (!painter)
                    return;
                card.emplace(*painter, pages.dotsPerInch(), CardPainter::Mode::Print);
            }
            switch (built.object) {
                case Object::Photo:
                    card->paintPhoto(copy.Photo.box, copy.Photo.image);
                    break;
                case Object::Picture:
                    card->paintPicture(copy.ImgDT[built.index].picture,
                                       copy.ImgDT[built.index].image);
                    break;
                case Object::Text: {
                    const CardText& text = copy.Label[built.index].text;
                    card->paintText(text, text.caption);
                    break;
                }
                case Object::Barcode: {
                    const CardBarcode& barcode = copy.Barcod1.barcode;
                    // The bars carry the barcode's sample data and go into the printed size, which
                    // can differ from the box shown in the designer.
                    card->paintBarcode(barcode, barcode.sample, barcodeTarget(barcode));
                    break;
                }
                case Object::None:
                case Object::Background:
                    break;
            }
        };
        loader.load(path);
    });
}

std::optional<DesignerTestPrint::Job> DesignerTestPrint::prepare(DesignerHost& host) {
    SharedState& state = shared();
    if (state.OutputDevice.isEmpty()) {
        CardPrinterModel::warnNoPrinter();
        return std::nullopt;
    }
    if (!CardPrinterModel::isAccepted(state.OutputDevice, CardPrinterModel::Use::TestPrint)) {
        CardPrinterModel::warn();
        return std::nullopt;
    }
    const QString printer = trimBlanks(state.OutputDevice);
    if (!Printers::choose(printer)) {
        CardPrinterModel::warnNotInstalled(printer);
        return std::nullopt;
    }

    AppError error;
    const auto lines = CardFormFile::readLines(state.DesignFilePath, &error);
    if (!lines) {
        Dialogs::message(notPrintedMessage(error), MsgIcon::Critical);
        return std::nullopt;
    }
    state.layout.CardHeadLine = CardFormReader::printHeadLine(lines->first());
    Job job{PrintJob(printer, portraitCard()), {}};
    if (const auto orientation = orientationOf(state.layout.CardHeadLine))
        job.print.page().orientation = *orientation;
    job.print.setSides(PrintJob::Sides::OneSided);
    job.print.setColour(PrintJob::Colour::Colour);
    // The page is passed on only after the head line's orientation is in it, because the document
    // is painted for that page.
    job.document = render(state.DesignFilePath, host.designerSlots(), job.print.page());
    return job;
}

void DesignerTestPrint::Card_Prt(DesignerHost& host) {
    const auto job = prepare(host);
    // An empty document ends the print without a message; prepare has already reported its own
    // refusals.
    if (!job || job->document.isEmpty())
        return;
    AppError error;
    if (!job->print.submit(shared().CardFileName, job->document, &error))
        Dialogs::message(notPrintedMessage(error), MsgIcon::Critical);
}
