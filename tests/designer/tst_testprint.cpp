/*
 * Checks the designer's test print in two steps. render() paints a layout file to PDF bytes, which
 * the tests turn back into an image and compare with the boxes of the fixture's layout. prepare()
 * takes the printer and the file from shared(), so both must be set before the call, and returns
 * either a job with its document or nothing after showing one message box. FakePrinters supplies
 * the installed printers, and the designer is replaced by a recording host. Boxes are in twips,
 * 1440 to the inch.
 */
#include <QtTest>

#include <QDir>

#include "cardform/CardPainter.h"
#include "designer/DesignerLoads.h"
#include "designer/DesignerTestPrint.h"
#include "platform/Codepage.h"
#include "platform/print/CardPrinterModel.h"
#include "platform/print/Printers.h"
#include "store/SharedState.h"
#include "support/AddressSpaceCap.h"
#include "support/BarcodeDecode.h"
#include "support/BoxRows.h"
#include "support/DesignerMessages.h"
#include "support/FakePrinters.h"
#include "support/PdfPages.h"
#include "support/RecordingDesignerHost.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

namespace {

// Rendering and rasterising must use the same value, or the pixels would not match the boxes. At
// 300 dots per inch one pixel is 4.8 twips.
constexpr int kDpi = 300;

}  // namespace

// The test print's page: what is painted where, and the checks before anything is printed.
// The page is read back from its PDF; the printer queue itself is the CUPS test's.
class TestTestPrint : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<BoxScript> boxes_;
    std::unique_ptr<TestPrintFixture> fixture_;

    // render() gets its page from the caller, so tests that skip prepare() hand it the portrait
    // card here, to match the 세로 in their head lines.
    PrintJob::Page cardPage() const {
        return {TestPrintFixture::cardPaper(), QPageLayout::Portrait, kDpi, {}};
    }

  private slots:
    void init() {
        env_ = std::make_unique<TestEnv>();
        boxes_ = std::make_unique<BoxScript>();
        fixture_ = std::make_unique<TestPrintFixture>(env_->root());
    }
    // Undone in the reverse order of init(): the fixture was built on the environment's folder, so
    // the environment goes last.
    void cleanup() {
        fixture_.reset();
        boxes_.reset();
        env_.reset();
    }

    // The free space is 2000 - 600 = 1400 twips. Left uses none of it, right all of it (1000 +
    // 1400 = 2400) and centred half (1000 + 700 = 1700).
    void lineLeft_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("left");
        QTest::newRow("left") << 0 << 1000.0;
        QTest::newRow("right") << 1 << 2400.0;
        QTest::newRow("centred") << 2 << 1700.0;
    }
    void lineLeft() {
        QFETCH(int, alignment);
        QFETCH(double, left);
        // A box at 1000, 2000 twips wide, with a caption 600 twips wide.
        QCOMPARE(CardPainter::lineLeft(alignment, 1000, 2000, 600), left);
    }

    // Width and height are chosen separately: a printed size that is empty or 0 falls back to that
    // side of the box, so one may come from the print and the other from the canvas. The position
    // always comes from the box.
    void barcodeTarget_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QRectF>("target");
        QTest::newRow("printed size") << "3000"
                                      << "700" << QRectF(100, 200, 3000, 700);
        QTest::newRow("no printed size: its box") << ""
                                                  << "" << QRectF(100, 200, 2700, 435);
        // 2999.5 goes up to 3000 and the top of 200.5 goes down to 200, the even neighbour each
        // time. Rounding halves up would put the top at 201.
        QTest::newRow("height 0, width rounded half to even") << "2999.5"
                                                              << "0" << QRectF(100, 200, 3000, 435);
    }
    void barcodeTarget() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QRectF, target);
        CardBarcode barcode;
        barcode.box = {100.4f, 200.5f, 2700, 435};  // a half goes to the even neighbour
        barcode.printedWidth = width;
        barcode.printedHeight = height;
        const CardBox box = DesignerTestPrint::barcodeTarget(barcode);
        QCOMPARE(QRectF(box.left, box.top, box.width, box.height), target);
    }

    // Only the second field of the head line counts, and it must be one of the two known words.
    // Anything else, a missing field included, gives no orientation.
    void orientationOf_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("orientation");  // -1: the printer's stays
        QTest::newRow("portrait") << u"1#세로#N##"_qs << int(QPageLayout::Portrait);
        QTest::newRow("landscape") << u"2#가로#Y#DATA1#"_qs << int(QPageLayout::Landscape);
        QTest::newRow("other") << u"1#옆으로#N##"_qs << -1;
        QTest::newRow("empty") << "1##N##" << -1;
        QTest::newRow("no second field") << "1" << -1;
    }
    void orientationOf() {
        QFETCH(QString, head);
        QFETCH(int, orientation);
        const auto taken = DesignerTestPrint::orientationOf(head);
        // Portrait is 0 and landscape 1 in Qt, so -1 can stand for no result.
        QCOMPARE(taken ? int(*taken) : -1, orientation);
    }

    // Pictures, photo and texts are painted where the layout puts them, the barcode at its
    // printed size decodes back to its sample data, the background is not printed.
    void pageShowsTheObjectsAtTheirPlaces() {
        const QString path = fixture_->writeLayout(env_->programFolder(), u"1#세로#N##"_qs,
                                                   TestPrintFixture::PrintedBarcode);
        // Empty slots are passed in, so whatever appears on the page was read from the file.
        const QByteArray pdf = DesignerTestPrint::render(path, DesignerSlots{}, cardPage());
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(PdfPages::pageCount(pdf), 1);
        const QImage page = PdfPages::rasterise(pdf, kDpi);
        QVERIFY(!page.isNull());
        fixture_->verifyPage(page, kDpi, TestPrintFixture::PrintedBarcode);
    }

    // A barcode whose printed size was never set prints in its box on the canvas.
    void barcodeWithoutPrintedSize() {
        const QString path = fixture_->writeLayout(env_->programFolder(), u"1#세로#N##"_qs,
                                                   TestPrintFixture::UnconfirmedBarcode);
        const QImage page =
            PdfPages::rasterise(DesignerTestPrint::render(path, DesignerSlots{}, cardPage()), kDpi);
        fixture_->verifyPage(page, kDpi, TestPrintFixture::UnconfirmedBarcode);
    }

    // A line whose box cannot be drawn prints nothing, and the page renders with the other
    // objects at their places, within a bounded memory.
    void boxesThatCannotBeDrawn_data() { BoxRows::addRows(BoxRows::Which::Unbuilt); }
    void boxesThatCannotBeDrawn() {
        QFETCH(QString, line);
        QFETCH(float, preset);
        // The bad line is added to a normal layout, with the path of a real picture in place of
        // %1, so that only its box can be the reason it does not print.
        const QString path = fixture_->writeLayout(
            env_->programFolder(), u"1#세로#N##"_qs, TestPrintFixture::PrintedBarcode,
            {QString(line).replace("%1", env_->root() + "/pictures/red.png")});
        DesignerSlots objects;
        // Must come before render(), which receives these objects.
        BoxRows::applyPreset(preset, shared().object, objects.Barcod1.barcode);
        QByteArray pdf;
        {
            // The cap is 128 MiB and lasts for this block only, so it covers the rendering and not
            // the rasterising below. A box that led to a huge image would run into it. If the cap
            // were not active the test would pass without proving anything.
            const AddressSpaceCap cap(128 << 20);
            QVERIFY(cap.active());
            pdf = DesignerTestPrint::render(path, objects, cardPage());
        }
        QCOMPARE(PdfPages::pageCount(pdf), 1);
        fixture_->verifyPage(PdfPages::rasterise(pdf, kDpi), kDpi,
                             TestPrintFixture::PrintedBarcode);
    }

    // A layout with just the head and background lines leaves nothing to print, since the
    // background is not painted. render() then returns no bytes instead of a blank page.
    void nothingToPaint() {
        const QString path = env_->root() + "/empty.cdf";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Cp949::encode(u"1#세로#N##\r\nBACKGROUND#BACKGROUND#"_qs) + "\r\n");
        // Closed before render() so that the text is in the file and not in the buffer.
        file.close();
        QVERIFY(DesignerTestPrint::render(path, DesignerSlots{}, cardPage()).isEmpty());
    }

    // The checks run in order and the first to fail gives the message: a printer must be set, its
    // name must be a model the test print accepts, and it must be installed.
    void checksBeforePrinting_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("message");  // "" when the print goes ahead
        QTest::addColumn<int>("icon");
        QTest::newRow("no card printer")
            << "" << DesignerMessages::NoCardPrinter << int(MsgIcon::Critical);
        QTest::newRow("SR is not a test-print model")
            << "SR200" << u"카드프린터가 데이타카드 제품이 아닙니다.\n확인 후 다시 시도하세요."_qs
            << int(MsgIcon::None);
        QTest::newRow("other maker")
            << "Laser" << u"카드프린터가 데이타카드 제품이 아닙니다.\n확인 후 다시 시도하세요."_qs
            << int(MsgIcon::None);
        // The model check ignores case, so this name passes it and fails only because no such
        // printer is installed.
        QTest::newRow("lower case passes, not installed")
            << "smart-51" << DesignerMessages::notInstalled("smart-51") << int(MsgIcon::Critical);
        // The search among the installed printers does respect case: SMART_CARD exists, SMART_card
        // does not.
        QTest::newRow("name differs in case from the installed one")
            << "SMART_card" << DesignerMessages::notInstalled("SMART_card")
            << int(MsgIcon::Critical);
        // Blanks around the name are removed before the search, and the job below carries the
        // trimmed name.
        QTest::newRow("installed, blanks around") << " DATACARD RP90 "
                                                  << "" << 0;
    }
    void checksBeforePrinting() {
        QFETCH(QString, device);
        QFETCH(QString, message);
        QFETCH(int, icon);
        FakePrinters printers;
        printers.add("SMART_CARD", FakePrinters::sizes(2)).add("DATACARD RP90", {});
        // Different from the printer of the passing row, so that a change of the current printer
        // can be seen.
        printers.setDefaultPrinter("SMART_CARD");
        const QString path = fixture_->writeLayout(env_->programFolder(), u"1#세로#N##"_qs,
                                                   TestPrintFixture::PrintedBarcode);
        shared().DesignFilePath = path;
        shared().OutputDevice = device;
        RecordingDesignerHost host;
        const auto job = DesignerTestPrint::prepare(host);
        QCOMPARE(bool(job), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(boxes_->shown().isEmpty());
            QCOMPARE(job->print.printer(), QString("DATACARD RP90"));
            // A successful prepare() also makes the chosen printer the current one.
            QCOMPARE(Printers::current(), QString("DATACARD RP90"));
            QVERIFY(!job->document.isEmpty());
            QVERIFY(job->print.options().contains({"sides", "one-sided"}));
            QVERIFY(job->print.options().contains({"print-color-mode", "color"}));
        } else {
            QCOMPARE(boxes_->texts(), QStringList{message});
            QCOMPARE(int(boxes_->shown()[0].icon), icon);
            QCOMPARE(boxes_->shown()[0].title, QString());
            // After a refusal the current printer is still the default, so a failed check changes
            // nothing for later prints.
            QCOMPARE(Printers::current(), QString("SMART_CARD"));
        }
    }

    // The head line's direction turns the page; any other value leaves the printer's.
    void pageOrientation_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << u"1#세로#N##"_qs << false;
        QTest::newRow("landscape") << u"1#가로#N##"_qs << true;
        QTest::newRow("other: the printer's portrait") << "1#?#N##" << false;
    }
    void pageOrientation() {
        QFETCH(QString, head);
        QFETCH(bool, landscape);
        FakePrinters printers;
        printers.add("SMART_CARD", {TestPrintFixture::cardPaper()});
        shared().OutputDevice = "SMART_CARD";
        shared().DesignFilePath =
            fixture_->writeLayout(env_->programFolder(), head, TestPrintFixture::PrintedBarcode);
        RecordingDesignerHost host;
        const auto job = DesignerTestPrint::prepare(host);
        QVERIFY(job);
        // prepare() leaves the head line it has read in the shared layout.
        QCOMPARE(shared().layout.CardHeadLine, head);
        const QSizeF size = PdfPages::pageSize(job->document);
        QVERIFY(!size.isEmpty());
        // Landscape shows as a page wider than it is high. The card paper itself is upright, so
        // the third row, whose direction is not known, stays portrait.
        QCOMPARE(size.width() > size.height(), landscape);
    }

    // The print reads the layout again without touching the designer's objects: a centred
    // text keeps its width.
    void printLeavesTheDesignerAlone() {
        FakePrinters printers;
        printers.add("SMART_CARD", {TestPrintFixture::cardPaper()});
        shared().OutputDevice = "SMART_CARD";
        shared().DesignFilePath = fixture_->writeLayout(env_->programFolder(), u"1#세로#N##"_qs,
                                                        TestPrintFixture::PrintedBarcode);
        RecordingDesignerHost host;
        // This text differs from the one in the file in caption and in box, so loading the file
        // into the designer's objects would show at once.
        host.designerSlots().Label[0].visible = true;
        host.designerSlots().Label[0].text.caption = "designer";
        host.designerSlots().Label[0].text.box = {1, 2, 3, 4};
        QVERIFY(DesignerTestPrint::prepare(host));
        QCOMPARE(host.designerSlots().Label[0].text.caption, QString("designer"));
        QCOMPARE(host.designerSlots().Label[0].text.box.width, 3.f);
        // The layout file has a picture and the host none; it must not turn up here.
        QVERIFY(!host.designerSlots().ImgDT[0].visible);
        // The host was not told of any change either, so the canvas has no reason to repaint.
        QCOMPARE(host.changes, 0);
    }

    // The canvas and the test print paint the same side through the one painter: the canvas on
    // screen and the printed page rasterised at the screen's 96 dots per inch show each object
    // in the same box.
    void canvasAndPrintShowTheSameBoxes() {
        // At 96 dots per inch one pixel is 1440 / 96 = 15 twips, the designer's own scale, so both
        // images can be compared pixel by pixel.
        constexpr int screenDpi = 96;
        const QString path = fixture_->writeLayout(env_->programFolder(), u"1#세로#N##"_qs,
                                                   TestPrintFixture::UnconfirmedBarcode);
        // Design_Load() is given only the host and takes the file from here, while render() below
        // gets the path directly.
        shared().DesignFilePath = path;
        RecordingDesignerHost host;
        DesignerLoads::Design_Load(host);
        const QImage canvas = host.canvasImage().convertToFormat(QImage::Format_RGB32);
        // The portrait card of 3065 by 4880 twips: 204.3 and 325.3 pixels, rounded.
        QCOMPARE(canvas.size(), QSize(204, 325));
        const QImage page = PdfPages::rasterise(
            DesignerTestPrint::render(
                path, DesignerSlots{},
                {TestPrintFixture::cardPaper(), QPageLayout::Portrait, screenDpi, {}}),
            screenDpi);
        QVERIFY(!page.isNull());

        // Compares twice, each time within one pixel: the canvas with the box from the layout,
        // then the page with the canvas. The first keeps both from being wrong in the same way.
        const auto sameBox = [&](const QRect& onCanvas, const QRect& onPage, const QRectF& box) {
            const QRect expected = PdfPages::pixelsOf(box, screenDpi);
            QVERIFY2(PdfPages::near(onCanvas, expected, 1),
                     qPrintable(PdfPages::describe(onCanvas)));
            QVERIFY2(PdfPages::near(onPage, onCanvas, 1),
                     qPrintable(PdfPages::describe(onPage) + " / " + PdfPages::describe(onCanvas)));
        };
        sameBox(PdfPages::boundsOf(canvas, Qt::red), PdfPages::boundsOf(page, Qt::red),
                TestPrintFixture::pictureBox());
        sameBox(PdfPages::boundsOf(canvas, Qt::blue), PdfPages::boundsOf(page, Qt::blue),
                TestPrintFixture::photoBox());
        // The bars start and end at the same places on both (the line of text below them is
        // left out: printed it is a one-bit copy).
        QRect barcode = PdfPages::pixelsOf(TestPrintFixture::barcodeBox(), screenDpi);
        barcode.setHeight(barcode.height() / 2);
        // Searches only the upper half of the barcode's box. The bounds found are relative to that
        // cut-out, so they are moved back to the coordinates of the whole image.
        const auto bars = [&](const QImage& picture) {
            return PdfPages::boundsOf(picture.copy(barcode), Qt::black, 110)
                .translated(barcode.topLeft());
        };
        // Makes sure there are bars at all, since two empty results would say nothing about their
        // place.
        QVERIFY(!bars(canvas).isEmpty());
        QVERIFY2(
            PdfPages::near(bars(page), bars(canvas), 1),
            qPrintable(PdfPages::describe(bars(page)) + " / " + PdfPages::describe(bars(canvas))));
        // The texts show in the same place: a label on the canvas, one line on the page.
        const auto ink = [&](const QImage& picture, const QRectF& box, const QColor& colour) {
            // Cut to the text's own box, because the barcode and other texts may share its colour
            // and would widen the bounds.
            const QRect area = PdfPages::pixelsOf(box, screenDpi);
            return PdfPages::boundsOf(picture.copy(area), colour, 110).translated(area.topLeft());
        };
        const QRect centredCanvas = ink(canvas, TestPrintFixture::centredTextBox(), Qt::black);
        const QRect centredPage = ink(page, TestPrintFixture::centredTextBox(), Qt::black);
        QVERIFY(!centredCanvas.isEmpty());
        QVERIFY2(PdfPages::near(centredPage, centredCanvas, 1),
                 qPrintable(PdfPages::describe(centredPage) + " / " +
                            PdfPages::describe(centredCanvas)));
        const QColor magenta(255, 0, 255);
        const QRect rightCanvas = ink(canvas, TestPrintFixture::rightTextBox(), magenta);
        const QRect rightPage = ink(page, TestPrintFixture::rightTextBox(), magenta);
        QVERIFY(!rightCanvas.isEmpty());
        QVERIFY2(
            PdfPages::near(rightPage, rightCanvas, 1),
            qPrintable(PdfPages::describe(rightPage) + " / " + PdfPages::describe(rightCanvas)));
    }

    void layoutThatCannotBeRead() {
        FakePrinters printers;
        printers.add("SMART_CARD", {TestPrintFixture::cardPaper()});
        shared().OutputDevice = "SMART_CARD";
        shared().DesignFilePath = env_->programFolder() + "/Cards/none.cdf";
        // The folder exists and only the file is missing, so the error comes from the file itself.
        QDir().mkpath(env_->programFolder() + "/Cards");
        RecordingDesignerHost host;
        // The printer passes its checks; it is reading the layout that fails, and that too ends in
        // a single message box and no job.
        QVERIFY(!DesignerTestPrint::prepare(host));
        QCOMPARE(boxes_->shown().size(), 1);
        QVERIFY(boxes_->texts()[0].startsWith(u"테스트 인쇄를 하지 못했습니다.\n53"_qs));
    }
};

QTEST_MAIN(TestTestPrint)
#include "tst_testprint.moc"
