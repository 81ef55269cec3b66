/*
 * Previews composed card layouts on the form and checks window geometry, surface contents,
 * tooltips and pixels. layout() writes a layout file, preview() stores its path in the shared
 * state and has the form compose it, and grabbed() takes the card area as an image in which
 * PdfPages::boundsOf() finds objects by colour. The form is shared by the tests and outlives them,
 * so cleanup() closes it before the environment goes. The last test also renders the same layout
 * through PrintJob and compares the two pictures.
 */
#include <QtTest>

#include <QPainter>

#include "cardprint/frmissue.h"
#include "platform/print/PrintJob.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/Composing.h"
#include "support/PdfPages.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

namespace {

using F = CompositionFixture;

// At 96 pixels an inch a pixel is 1440 / 96 = 15 twips. The integer division drops the remainder:
// 4880 x 3065 twips give 325 x 204 pixels.
QSize pixelsOf(const QSize& twips) {
    return {twips.width() / 15, twips.height() / 15};
}

// The result stays in twips, the unit toolTipAt() takes, and is only rounded to whole numbers.
QPoint centreOf(const QRectF& twips) {
    return twips.center().toPoint();
}

}  // namespace

// The card preview "발급 카드" on the offscreen screen: the composed side as the surface shows
// it, nothing printed.
class TestCardPreview : public QObject {
    Q_OBJECT
    std::optional<ScriptedEnv> world_;
    // Built from the root folder of world_, so it is created after it and released before it.
    std::optional<F> fixture_;

    QString layout(const F::Options& options = {}) {
        return fixture_->writeLayout(world_->env.programFolder(), options);
    }
    // Previews the layout at `path` as the desk does.
    std::optional<AppError> preview(const QString& path) {
        // The result is empty when the preview succeeded, which is why the tests assert
        // !preview(...). Calling it again within a test composes anew on the same form.
        shared().CardFormPath = path;
        frmissue& form = frmissue::form();
        form.move(620, 140);
        form.show();
        return form.Card_Preview(shared().CardFormPath, Composing::record());
    }
    // Cropped to the card area, so pixel (0, 0) is the card's top left corner and no window border
    // gets into the bounds. The fixed RGB32 format drops transparency before colours are compared.
    QImage grabbed() {
        frmissue& form = frmissue::form();
        return form.grab(form.cardArea()).toImage().convertToFormat(QImage::Format_RGB32);
    }

  private slots:
    // The fixture needs the root folder of the new environment, so world_ comes first. The device
    // and the record must be in place before a test calls preview().
    void init() {
        world_.emplace();
        fixture_.emplace(world_->env.root());
        F::setDataDesign();
        shared().OutputDevice = "SMART-51";
        Composing::use(F::person());
    }
    // Closing the form empties its surface, so nothing composed here reaches the next test. The
    // record is withdrawn before the fixture and the environment are released.
    void cleanup() {
        frmissue::form().close();
        Composing::use(nullptr);
        fixture_.reset();
        world_.reset();
    }

    // Sizes are in twips. The window is larger than the card: in landscape 4985 x 3546 gives 332 x
    // 236 pixels around a card of 325 x 204. Portrait swaps the card's two sides, but the window
    // has its own numbers and is not the landscape one turned round.
    void windowPerDirection_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("card");
        QTest::newRow("가로") << "가로" << QSize(4985, 3546) << QSize(4880, 3065);
        QTest::newRow("세로") << "세로" << QSize(3157, 5340) << QSize(3065, 4880);
    }
    void windowPerDirection() {
        QFETCH(QString, direction);
        QFETCH(QSize, window);
        QFETCH(QSize, card);
        F::Options options;
        options.direction = direction;
        QVERIFY(!preview(layout(options)));
        frmissue& form = frmissue::form();
        QCOMPARE(form.windowTitle(), QString("발급 카드"));
        QVERIFY(form.isWindow());
        QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.size(), pixelsOf(window));
        // Equal limits mean the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.cardArea(), QRect(QPoint(0, 0), pixelsOf(card)));
        QVERIFY(form.members().PreviewMode);
        // The background fills the card area.
        QCOMPARE(PdfPages::boundsOf(grabbed(), F::background, 10).size(), pixelsOf(card));
    }

    // A preview prints nothing: no stripe is asked for (its font is not installed here, which
    // stops a printed side) and no page is touched.
    void nothingPrinted() {
        QVERIFY(!preview(layout()));
        QVERIFY(world_->boxes.shown().isEmpty());
        // The composition must still be complete: the barcode carries its data as caption, and the
        // label holds its final text.
        const IssueSurface& surface = frmissue::form().surface();
        QVERIFY(surface.Photo.visible);
        QVERIFY(surface.Barcod1.visible);
        QCOMPARE(surface.Barcod1.caption, QString(F::barcodeData));
        QCOMPARE(surface.Label[1].shown, QString("홍길동"));
    }

    // QtTest runs this function before init(), when the row's fixture does not exist yet.
    // "picture" and "background" therefore stand for paths that toolTips() fills in later.
    void toolTips_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("tip");
        QTest::newRow("picture: its path") << centreOf(F::pictureBox()) << "picture";
        QTest::newRow("data-bound text: its field") << centreOf(F::nameBox()) << "성명";
        QTest::newRow("issue date: its keyword") << centreOf(F::issueDateBox()) << "발급일자4";
        QTest::newRow("fixed text: none") << centreOf(F::fixedTextBoxTwips()) << "";
        // A point inside the 4880 x 3065 twips of the card where no other object answers, so the
        // tip falls back to the background.
        QTest::newRow("card area: the background's path") << QPoint(3000, 1500) << "background";
    }
    void toolTips() {
        QFETCH(QPoint, point);
        QFETCH(QString, tip);
        QVERIFY(!preview(layout()));
        QString expected = tip;
        if (tip == u"picture")
            expected = fixture_->picturePath();
        else if (tip == u"background")
            expected = fixture_->backgroundPath();
        QCOMPARE(frmissue::form().surface().toolTipAt(point), expected);
    }

    // Each composition starts empty: a second layout shows only its own objects.
    void secondLayoutShowsOnlyItsOwn() {
        QVERIFY(!preview(layout()));
        // Objects are numbered from 1 in the file and from 0 on the surface, so IMAGE2 becomes
        // Image[1]. Image[0] belongs to the first layout and must be gone.
        const QString second = F::writeLines(
            world_->env.programFolder() + "/Cards/second.cdf",
            {"1#가로#N##", "IMAGE#IMAGE2#1100#200#600#500#" + fixture_->secondPicturePath()});
        QVERIFY(!preview(second));
        const IssueSurface& surface = frmissue::form().surface();
        QVERIFY(surface.Image[1].visible);
        QVERIFY(!surface.Image[0].visible && !surface.Photo.visible && !surface.Barcod1.visible);
        for (const SurfaceText& text : surface.Label)
            QVERIFY(!text.visible);
        // The flags above show what the surface believes is visible; the pixels show that nothing
        // of the first layout is still painted.
        const QImage shown = grabbed();
        QVERIFY(!PdfPages::boundsOf(shown, F::secondPicture, 10).isEmpty());
        for (const QColor& gone : {F::picture, F::photo, F::background, F::fixedTextBox})
            QVERIFY2(PdfPages::boundsOf(shown, gone, 10).isEmpty(), qPrintable(gone.name()));
    }

    // Closing empties the surface and the barcode's printed size; previewing again starts
    // from nothing.
    void reopenedEmpty() {
        QVERIFY(!preview(layout()));
        frmissue& form = frmissue::form();
        // A width other than 0 has to be there first, or the check for 0 after closing would prove
        // nothing.
        QCOMPARE(form.members().BarPrintWidth, 2700);
        form.close();
        QVERIFY(!form.members().PreviewMode);
        QCOMPARE(form.members().BarPrintWidth, 0);
        QCOMPARE(form.members().BarPrintHeight, 0);
        QVERIFY(form.surface().order.isEmpty());
        QVERIFY(!form.surface().Photo.visible);
        QCOMPARE(form.size(), pixelsOf(frmissue::DesignedSize));
        // Shown without Card_Preview(), so whatever appears would be left over from the closed
        // preview.
        form.show();
        const QImage shown = grabbed();
        for (const QColor& gone : {F::picture, F::photo, F::background})
            QVERIFY(PdfPages::boundsOf(shown, gone, 10).isEmpty());
    }

    // The preview and a printed page rasterised at screen resolution show the same boxes.
    void previewMatchesThePage() {
        F::Options options;
        options.stripe = "N";  // no stripe font here
        const QString path = layout(options);
        QVERIFY(!preview(path));
        const QImage shown = grabbed();
        PrintJob::Page page;
        // Twips divided by 1440 give inches, about 3.39 x 2.13. ExactMatch keeps QPageSize from
        // replacing the size with a standard one that is merely close.
        page.size = QPageSize(QSizeF(4880.0 / 1440, 3065.0 / 1440), QPageSize::Inch, "Card",
                              QPageSize::ExactMatch);
        // The size is already wider than tall, and QPageLayout would swap its sides for Landscape.
        // The composition is told its own direction separately, below.
        page.orientation = QPageLayout::Portrait;
        page.dotsPerInch = 300;
        const QByteArray pdf = PrintJob::render(page, [&](PrintJob::Pages& pages) {
            CardComposition().composePage(path, Composing::record(),
                                          {pages.painter(), pages.dotsPerInch(),
                                           QPageLayout::Landscape, PrintPath::DeviceContext});
        });
        // 96 dots an inch gives the same 15 twips per pixel as the screen, so both images share
        // one coordinate system although the page was made for 300.
        const QImage printed = PdfPages::rasterise(pdf, 96);
        QVERIFY(!printed.isNull());
        for (const QColor& colour : {F::picture, F::secondPicture, F::photo, F::fixedTextBox}) {
            const QRect onScreen = PdfPages::boundsOf(shown, colour, 10);
            const QRect onPage = PdfPages::boundsOf(printed, colour, 10);
            // Without this, an object absent from both images would pass as two matching empty
            // boxes. The one pixel allowed below takes up rounding differences.
            QVERIFY(!onScreen.isEmpty());
            QVERIFY2(PdfPages::near(onScreen, onPage, 1),
                     qPrintable(colour.name() + ": " + PdfPages::describe(onScreen) + " / " +
                                PdfPages::describe(onPage)));
        }
    }
};

QTEST_MAIN(TestCardPreview)
#include "tst_cardpreview.moc"
