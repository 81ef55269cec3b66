/*
 * Drives the property dialogs as a user would: mouse events on the designer's canvas, or a direct
 * call of the seam, open a dialog, and a callback queued beforehand acts on it. Opening blocks
 * until the dialog closes, so whatever is meant for a dialog has to be scheduled before the call
 * that opens it. The outcome is read afterwards from the designer's slots and from a grab of the
 * canvas. The seam is shared state that outlives a test, so the tests set it back to null as their
 * last step.
 */
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "designer/DesignerCanvas.h"
#include "designer/DesignerSeams.h"
#include "designer/FrmBarSet.h"
#include "designer/PropertyDialogs.h"
#include "designer/frmImageSet.h"
#include "designer/frmNew.h"
#include "designer/frmTextSet.h"
#include "shell/SamplePictures.h"
#include "store/SharedState.h"
#include "support/PropertyDialogWorld.h"

namespace {

void mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    // The event can live on the stack because sendEvent() delivers it before returning; a modal
    // dialog opened by its handler has therefore already closed when mouse() returns.
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void doubleClick(QWidget* widget, QPoint pos) {
    // Qt reports the second press of a double-click as MouseButtonDblClick, so the sequence has
    // one plain press but two releases.
    mouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    mouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    mouse(widget, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    mouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Runs `act` on the modal dialog that the next double-click opens.
template <typename Dialog>
void whenOpened(std::function<void(Dialog*)> act) {
    // A zero timer waits for the next event loop, which is the one the modal dialog runs, so the
    // dialog is already the active modal widget. `act` is copied because whenOpened() returns
    // before the timer fires; what it captures by reference has to live until the dialog closes.
    QTimer::singleShot(0, qApp, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

// A picture of four colours, one per quadrant, twice as wide as high.
QImage fourColours() {
    // Each quadrant is 20 x 10 pixels. The 2:1 shape differs from the 1000 x 1100 twips box used
    // below, so filling that box has to change the picture's proportions.
    QImage picture(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            picture.setPixelColor(
                x, y, y < 10 ? (x < 20 ? Qt::red : Qt::green) : (x < 20 ? Qt::blue : Qt::yellow));
    }
    return picture;
}

// The colour of each quadrant of `area` in `shown`, sampled at the quadrants' centres.
QList<QColor> quadrants(const QImage& shown, const QRectF& area) {
    QList<QColor> colours;
    for (const QPointF& at :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        const QPoint pixel(int(area.x() + at.x() * area.width()),
                           int(area.y() + at.y() * area.height()));
        const QColor c = shown.pixelColor(pixel);
        // Each channel snaps to 0 or 255, so slight colour shifts from scaling do not break the
        // exact comparison: (250, 6, 3) counts as red.
        colours << QColor(c.red() > 128 ? 255 : 0, c.green() > 128 ? 255 : 0,
                          c.blue() > 128 ? 255 : 0);
    }
    return colours;
}

}  // namespace

class TestPropertyDialogs : public QObject {
    Q_OBJECT
  private slots:
    // The double-click seam opens the named object's dialog modal, named as it expects.
    void seam_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dialog");  // empty: none
        QTest::addColumn<QString>("shownName");
        QTest::newRow("text") << u"LABEL2"_qs << u"frmTextSet"_qs << u"LABEL2"_qs;
        QTest::newRow("picture") << u"IMAGE1"_qs << u"frmImageSet"_qs << u"IMAGE1"_qs;
        // The one row whose shown name is not the name passed in; image2 below also matches in
        // another case but is shown as passed.
        QTest::newRow("photo added") << u"PHOTO"_qs << u"frmImageSet"_qs << u"Photo"_qs;
        QTest::newRow("background") << u"BackGround"_qs << u"frmImageSet"_qs << u"BackGround"_qs;
        QTest::newRow("barcode") << u"BARCOD1"_qs << u"FrmBarSet"_qs << u"BARCOD1"_qs;
        QTest::newRow("picture, any case") << u"image2"_qs << u"frmImageSet"_qs << u"image2"_qs;
        QTest::newRow("no such text") << u"LABEL31"_qs << QString() << QString();
        QTest::newRow("nothing") << QString() << QString() << QString();
    }
    void seam() {
        QFETCH(QString, name);
        QFETCH(QString, dialog);
        QFETCH(QString, shownName);
        PropertyDialogWorld world;
        RecordingDesignerHost& host = world.host;
        PropertyDialogs::install();
        QString opened;
        QString openedName;
        // Destroyed with the test, so that it never fires when no dialog opened.
        QTimer whenShown;
        whenShown.setSingleShot(true);
        connect(&whenShown, &QTimer::timeout, qApp, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            opened = modal->objectName();
            if (auto* d = qobject_cast<frmTextSet*>(modal))
                openedName = d->LblSelObj->text();
            else if (auto* d = qobject_cast<frmImageSet*>(modal))
                openedName = d->TxtFieldNm->text();
            else if (auto* d = qobject_cast<FrmBarSet*>(modal))
                openedName = d->TxtBarFieldNm->text();
            // Closing ends the dialog's modal loop; without it openPropertyDialog() would not
            // return.
            modal->close();
        });
        whenShown.start(0);
        designerSeams().openPropertyDialog(host, name);
        QCOMPARE(opened, dialog);
        QCOMPARE(openedName, shownName);
        QVERIFY(!QApplication::activeModalWidget());
        designerSeams().openPropertyDialog = nullptr;
    }

    // In the designer window: a double-click on a text opens its dialog beside the window,
    // and a size typed there moves the text and its handles.
    void withTheDesignerWindow() {
        PropertyDialogWorld world;
        PropertyDialogs::install();
        shared().CardFileName = u"학생증.cdf"_qs;
        shared().layout.CardDirection = u"가로"_qs;
        frmNew* designer = frmNew::load();
        designer->show();
        designer->mnuStaticText->trigger();
        QRect beside;
        whenOpened<frmTextSet>([&beside](frmTextSet* d) {
            beside = d->frameGeometry();
            d->TxtTWidth->setText(u"2"_qs);
            // setText() does not emit editingFinished or returnPressed; the Return key does, as
            // when a user confirms the entry.
            QTest::keyClick(d->TxtTWidth, Qt::Key_Return);
            d->SSComOk->click();
        });
        // Pixel 5 is twip 75 at 15 twips to the pixel, which lies inside the new text.
        doubleClick(designer->SSpCardBackGrd, QPoint(5, 5));
        const QRect frame = designer->frameGeometry();
        // x + width is the first column to the right of the window; QRect::right() would give one
        // less.
        QCOMPARE(beside.topLeft(), QPoint(frame.x() + frame.width(), frame.y()));
        // The typed 2 becomes 1134 twips, 567 to the unit, as many as a centimetre has (1440 /
        // 2.54, rounded).
        QCOMPARE(designer->designerSlots().Label[0].text.box.width, 1134.0f);
        QCOMPARE(designer->handling().handle(7), QPointF(1134, 200));

        // The empty canvas opens the background's dialog.
        QString name;
        whenOpened<frmImageSet>([&name](frmImageSet* d) {
            name = d->TxtFieldNm->text();
            d->close();
        });
        // This is 3000, 2250 in twips, to the right of the text, which is now 1134 wide.
        doubleClick(designer->SSpCardBackGrd, QPoint(200, 150));
        QCOMPARE(name, u"BackGround"_qs);
        designer->close();
        // deleteLater() takes effect only when such events are processed, so they are sent here
        // while `world` still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        designerSeams().openPropertyDialog = nullptr;
    }

    // A file chosen for a picture and for the background shows on the designer's own canvas,
    // stretched to the picture's box and to the whole card.
    void chosenPicturesShowStretched() {
        PropertyDialogWorld world;
        PropertyDialogs::install();
        const QString path = world.env.root() + u"/four.png"_qs;
        QVERIFY(fourColours().save(path, "PNG"));
        // Two answers, one for each time the file button is clicked: first for the picture, then
        // for the background.
        world.choosers.file(path).file(path);
        QVERIFY(!SamplePictures::install().has_value());
        shared().CardFileName = u"학생증.cdf"_qs;
        shared().layout.CardDirection = u"가로"_qs;
        frmNew* designer = frmNew::load();
        designer->show();
        designer->mnuPic->trigger();  // 100, 100, 1000 x 1100 twips
        whenOpened<frmImageSet>([](frmImageSet* d) {
            d->SSComImgFile->click();
            d->SSComOk->click();
        });
        doubleClick(designer->SSpCardBackGrd, QPoint(30, 30));
        QCOMPARE(designer->designerSlots().ImgDT[0].picture.path, path);
        const QList<QColor> expected{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        // At 15 twips to the pixel the box starts at 6.7, 6.7 and measures 66.7 x 73.3 pixels.
        const QRectF picture(100 / 15.0, 100 / 15.0, 1000 / 15.0, 1100 / 15.0);
        QCOMPARE(quadrants(designer->SSpCardBackGrd->grab().toImage(), picture), expected);

        whenOpened<frmImageSet>([](frmImageSet* d) {
            d->SSComImgFile->click();
            d->SSComOk->click();
        });
        // 3750, 2250 in twips is beyond the picture, which ends at 1100, 1200, so the background
        // is hit.
        doubleClick(designer->SSpCardBackGrd, QPoint(250, 150));
        QCOMPARE(designer->designerSlots().canvas.background.path, path);
        const QImage shown = designer->SSpCardBackGrd->grab().toImage();
        QCOMPARE(shown.size(), QSize(325, 204));  // 4880 x 3065 twips
        // The leftmost samples fall at x = 81, just right of the picture's edge at 73.3, so the
        // picture lying on top does not hide the background's colours.
        QCOMPARE(quadrants(shown, QRectF(QPointF(0, 0), QSizeF(shown.size()))), expected);
        QVERIFY(world.boxes.shown().isEmpty());
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        designerSeams().openPropertyDialog = nullptr;
    }
};

QTEST_MAIN(TestPropertyDialogs)
#include "tst_propertydialogs.moc"
