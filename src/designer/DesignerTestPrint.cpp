#include "designer/DesignerTestPrint.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <optional>

#include "cardform/CardFormFile.h"
#include "cardform/CardFormReader.h"
#include "cardform/CardPainter.h"
#include "designer/DesignerHost.h"
#include "designer/DesignerSlots.h"
#include "designer/LayoutLoader.h"
#include "platform/CardPrinterModel.h"
#include "platform/Codepage.h"
#include "platform/CupsJob.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"
#include "platform/Twips.h"
#include "store/SharedState.h"

namespace {

// The page the printer starts from: its paper as set in this run (else its driver's
// default), its default orientation and resolution.
DesignerTestPrint::Page printerPage(const QString& name) {
    DesignerTestPrint::Page page;
    page.size = Printers::pageSize(name);
    if (page.size.isValid())
        page.paper = page.size.key();
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (!info.isNull()) {
        const QPrinter printer(info, QPrinter::HighResolution);
        page.orientation = printer.pageLayout().orientation();
        page.dotsPerInch = printer.resolution();
    }
    if (!page.size.isValid())
        page.size =
            QPageSize(QSizeF(3065.0 / Twips::PerInch, 4880.0 / Twips::PerInch), QPageSize::Inch);
    return page;
}

}  // namespace

QString DesignerTestPrint::noPrinterMessage() {
    return QStringLiteral(
        "카드 프린터가 설정되어있지 않습니다!\n"
        "QUELLMARK 환경설정을 확인하신후 다시 작업하시기 바랍니다.");
}

QString DesignerTestPrint::notInstalledMessage(const QString& name) {
    return QStringLiteral(
               "카드 프린터 \"%1\"이(가) 설치되어 있지 않습니다.\n"
               "환경설정을 확인하신후 다시 작업하시기 바랍니다.")
        .arg(name);
}

QString DesignerTestPrint::notPrintedMessage(const AppError& error) {
    return QStringLiteral("테스트 인쇄를 하지 못했습니다.\n") + errorBoxText(error);
}

std::optional<QPageLayout::Orientation> DesignerTestPrint::orientationOf(const QString& headLine) {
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
    const QSize printed = barcode.printedSize();
    // A barcode whose dialog was never confirmed has no printed size: it prints as large as
    // it shows on the canvas rather than not at all.
    return {float(std::nearbyint(barcode.box.left)), float(std::nearbyint(barcode.box.top)),
            printed.width() > 0 ? float(printed.width()) : barcode.box.width,
            printed.height() > 0 ? float(printed.height()) : barcode.box.height};
}

QByteArray DesignerTestPrint::render(const QString& path, const DesignerSlots& objects,
                                     const Page& page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(page.dotsPerInch);
    writer.setPageLayout(QPageLayout(page.size, page.orientation, QMarginsF(0, 0, 0, 0)));
    // The page starts with the first object painted on it.
    QPainter painter;
    std::optional<CardPainter> card;
    auto started = [&]() {
        if (!card && painter.begin(&writer))
            card.emplace(painter, writer.resolution(), CardPainter::Mode::Print);
        return card.has_value();
    };

    // Print mode reads into a copy, so that the designer's objects stay as they are.
    DesignerSlots copy = objects;
    LayoutLoader loader(LayoutLoader::Kind::Designer, copy, shared());
    loader.onBuilt = [&](const CardSlot& built) {
        using Object = CardSlot::Object;
        if (built.object == Object::None || built.object == Object::Background || !started())
            return;
        switch (built.object) {
            case Object::Photo:
                card->paintPhoto(copy.Photo.box, copy.Photo.image);
                break;
            case Object::Picture:
                card->paintPicture(copy.ImgDT[built.index].picture, copy.ImgDT[built.index].image);
                break;
            case Object::Text: {
                const CardText& text = copy.Label[built.index].text;
                card->paintText(text, text.caption);
                break;
            }
            case Object::Barcode: {
                const CardBarcode& barcode = copy.Barcod1.barcode;
                card->paintBarcode(barcode, barcode.sample, barcodeTarget(barcode));
                break;
            }
            case Object::None:
            case Object::Background:
                break;
        }
    };
    loader.load(path);
    if (!card)
        return {};
    painter.end();
    return buffer.data();
}

std::optional<DesignerTestPrint::Job> DesignerTestPrint::prepare(DesignerHost& host) {
    SharedState& state = shared();
    if (state.OutputDevice.isEmpty()) {
        Dialogs::message(noPrinterMessage(), MsgIcon::Critical);
        return std::nullopt;
    }
    if (!CardPrinterModel::isAccepted(state.OutputDevice, CardPrinterModel::Use::TestPrint)) {
        CardPrinterModel::warn();
        return std::nullopt;
    }
    Job job;
    job.printer = trimBlanks(state.OutputDevice);
    if (!Printers::choose(job.printer)) {
        Dialogs::message(notInstalledMessage(job.printer), MsgIcon::Critical);
        return std::nullopt;
    }

    AppError error;
    const auto lines = CardFormFile::readLines(state.DesignFilePath, &error);
    if (!lines) {
        Dialogs::message(notPrintedMessage(error), MsgIcon::Critical);
        return std::nullopt;
    }
    state.layout.CardHeadLine = CardFormReader::printHeadLine(lines->first());
    job.page = printerPage(job.printer);
    if (const auto orientation = orientationOf(state.layout.CardHeadLine))
        job.page.orientation = *orientation;
    job.options = {{"sides", "one-sided"}, {"print-color-mode", "color"}};
    if (!job.page.paper.isEmpty())
        job.options.append({"media", job.page.paper.toUtf8()});
    job.document = render(state.DesignFilePath, host.designerSlots(), job.page);
    return job;
}

void DesignerTestPrint::Card_Prt(DesignerHost& host) {
    const auto job = prepare(host);
    if (!job || job->document.isEmpty())
        return;
    AppError error;
    if (!CupsJob::submitPdf(job->printer, shared().CardFileName, job->document, job->options,
                            &error))
        Dialogs::message(notPrintedMessage(error), MsgIcon::Critical);
}
