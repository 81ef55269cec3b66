/*
 * Tests the barcode property dialog on a designer host: what it shows when opened, where each
 * change goes, and what closing completes. Every test starts with a new world whose Barcod1 slot
 * holds a known barcode. State a test needs beforehand goes into the barcode or the shared layout
 * before open(), because the dialog fills its boxes from there. Edits then take effect at once,
 * some in the barcode and others (field, formula and string) in the shared layout. Lengths are
 * shown in centimetres and stored in twips, at 567 to the centimetre.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "cardform/BarcodeFormulas.h"
#include "cardform/CardFormWriter.h"
#include "designer/FrmBarSet.h"
#include "designer/PropertyDialogs.h"
#include "platform/BarcodeSymbology.h"
#include "store/SharedState.h"
#include "support/DesignerMessages.h"
#include "support/PropertyDialogWorld.h"

namespace {

// Keeps the order of the list, so comparisons cover the position of each entry as well as its
// text.
QStringList entries(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Selecting an index from code does not emit activated, which Qt reserves for a user's choice, so
// the signal is emitted by hand. A failed check here leaves only this helper; the calling test
// runs on, already marked as failed.
void choose(QComboBox* combo, const QString& entry) {
    const int index = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(entry));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clearing a filled box is a change of its own, so the dialog sees the empty text first and then
// one text per key.
void retype(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

}  // namespace

class TestBarSet : public QObject {
    Q_OBJECT

    std::unique_ptr<PropertyDialogWorld> world_;

    // Refers to the barcode inside the host, not to a copy, so tests see the dialog's changes
    // directly. The reference is valid only as long as world_ lives.
    CardBarcode& barcode() { return world_->host.designerSlots().Barcod1.barcode; }

    // Call this after preparing the barcode and the shared layout. The returned dialog belongs to
    // the test and is destroyed when the test function returns, before cleanup() takes away the
    // host it works on.
    std::unique_ptr<FrmBarSet> open() {
        return PropertyDialogWorld::shown(
            PropertyDialogs::barcodeDialog(world_->host, u"BARCOD1"_qs));
    }

  private slots:
    void init() {
        world_ = std::make_unique<PropertyDialogWorld>();
        // The barcode as the designer adds it.
        world_->host.designerSlots().Barcod1.visible = true;
        CardBarcode& b = barcode();
        // In centimetres the box is 2700 / 567 = 4.761905 wide and 435 / 567 = 0.7671958 high;
        // later tests expect these figures.
        b.box = {0, 0, 2700, 435};
        b.sample = u"1234567890"_qs;
        b.dot = 0;
        b.symbology = 3;
    }
    void cleanup() { world_.reset(); }

    void formulas_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("formulas");
        // Each field name yields the same seven patterns in the same order, with the name put in
        // place.
        QTest::newRow("DATA2") << u"DATA2"_qs
                               << QStringList{
                                      u"DATA2+차수"_qs,           u"DATA2만"_qs,
                                      u"차수+DATA2"_qs,           u"사용문자열+DATA2"_qs,
                                      u"DATA2+사용문자열"_qs,     u"사용문자열+DATA2+차수"_qs,
                                      u"DATA2+사용문자열+차수"_qs};
        QTest::newRow("학번") << u"학번"_qs
                              << QStringList{u"학번+차수"_qs,           u"학번만"_qs,
                                             u"차수+학번"_qs,           u"사용문자열+학번"_qs,
                                             u"학번+사용문자열"_qs,     u"사용문자열+학번+차수"_qs,
                                             u"학번+사용문자열+차수"_qs};
    }
    void formulas() {
        QFETCH(QString, field);
        QFETCH(QStringList, formulas);
        QCOMPARE(BarcodeFormulas::forField(field), formulas);
        // The dialog chooses the formula list from the stored field while opening, so the field
        // must be set first.
        shared().layout.BarField = field;
        auto d = open();
        QCOMPARE(entries(d->CmbBarPrt), formulas);
    }

    void fillsFromTheBarcode() {
        barcode().dot = 2;
        barcode().direction = 1;
        shared().layout.BarField = u"이름"_qs;
        shared().layout.BarFormula = u"차수+이름"_qs;
        shared().layout.BarString = u"KR"_qs;
        barcode().printedWidth = u"2700"_qs;
        auto d = open();
        QCOMPARE(d->windowTitle(), u"바코드필드"_qs);
        QCOMPARE(d->size(), QSize(416, 504));  // 6240 × 7560 twips
        QCOMPARE(d->TxtBarFieldNm->text(), u"BARCOD1"_qs);
        // The box size is shown with seven significant digits, whereas the printed width further
        // down, stored as text, is shown with fifteen.
        QCOMPARE(d->TxtBarWidth->text(), u"4.761905"_qs);
        QCOMPARE(d->TxtBarHeight->text(), u"0.7671958"_qs);
        QCOMPARE(d->TxtBarX->text(), u"0"_qs);
        QCOMPARE(d->TxtBarDot->text(), u"2"_qs);
        QCOMPARE(d->TxtBarSample->text(), u"1234567890"_qs);
        QCOMPARE(d->txtDirection->text(), u"1"_qs);
        QCOMPARE(d->CmbBarUseField->currentText(), u"이름"_qs);
        QCOMPARE(d->CmbBarPrt->currentText(), u"차수+이름"_qs);
        QCOMPARE(d->TxtBarString->text(), u"KR"_qs);
        QCOMPARE(d->txtPrtWidth->text(), u"4.76190476190476"_qs);
        QCOMPARE(d->txtPrtHeight->text(), u"0"_qs);
        QCOMPARE(entries(d->CmbBarType), BarcodeSymbologies::names());
        QCOMPARE(d->CmbBarType->currentText(), u"3 of 9"_qs);
        QCOMPARE(entries(d->CmbBarUseField).first(), u"학번"_qs);
        QCOMPARE(d->CmbBarUseField->count(), 10);
        // The filled boxes flowed back: the box's seven digits times 567.
        QCOMPARE(barcode().box.width, float(4.761905 * 567));
        // Fifteen digits are enough to get the stored text back: 4.76190476190476 × 567 rounds to
        // 2700 at that precision, while the seven digits of the box width give 2700.000135.
        QCOMPARE(barcode().printedWidth, u"2700"_qs);
        QCOMPARE(barcode().printedHeight, u"0"_qs);
        // The dialog opens against the designer's right edge with the tops level. The sum of x and
        // width is used because QRect::right() lies one pixel further left.
        const QRect designer = world_->host.designerWindow()->frameGeometry();
        QCOMPARE(d->frameGeometry().topLeft(),
                 QPoint(designer.x() + designer.width(), designer.y()));
    }

    // With no stored field the field box stays empty; the formulas are the first name's.
    void noStoredField() {
        auto d = open();
        QVERIFY(d->CmbBarUseField->currentText().isEmpty());
        QCOMPARE(entries(d->CmbBarPrt), BarcodeFormulas::forField(u"학번"_qs));
        // Showing a list of formulas stores none of them; the layout's formula stays empty until
        // one is chosen.
        QCOMPARE(shared().layout.BarFormula, QString());
    }

    void choosingAFieldResetsTheFormula() {
        shared().layout.BarField = u"학번"_qs;
        auto d = open();
        // Choosing a formula stores it and leaves the field alone. The last of the seven is taken
        // here so that the return to the first one below is visible.
        choose(d->CmbBarPrt, u"사용문자열+학번+차수"_qs);
        QCOMPARE(shared().layout.BarFormula, u"사용문자열+학번+차수"_qs);
        QCOMPARE(shared().layout.BarField, u"학번"_qs);
        // A new field rebuilds the formula list and selects its first entry. The earlier choice is
        // not carried over to the same position in the new list.
        choose(d->CmbBarUseField, u"DATA4"_qs);
        QCOMPARE(shared().layout.BarField, u"DATA4"_qs);
        QCOMPARE(shared().layout.BarFormula, u"DATA4+차수"_qs);
        QCOMPARE(d->CmbBarPrt->currentText(), u"DATA4+차수"_qs);
        QCOMPARE(entries(d->CmbBarPrt), BarcodeFormulas::forField(u"DATA4"_qs));
    }

    // Only a choice from a list acts; typed text, even an entry's, changes nothing.
    void typedChoicesDoNothing() {
        shared().layout.BarField = u"학번"_qs;
        shared().layout.BarFormula = u"학번+차수"_qs;
        auto d = open();
        for (QComboBox* combo : {d->CmbBarPrt, d->CmbBarUseField, d->CmbBarType}) {
            combo->lineEdit()->clear();
            const QString typed = combo == d->CmbBarPrt        ? u"학번만"_qs
                                  : combo == d->CmbBarUseField ? u"이름"_qs
                                                               : u"EAN-13"_qs;
            combo->lineEdit()->insert(typed);
            // Return and the loss of focus, caused by the next line, are the moments at which an
            // editable combo box may take its text as a choice, so both are tried on each of the
            // three.
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            d->TxtBarDot->setFocus();
        }
        QCOMPARE(shared().layout.BarFormula, u"학번+차수"_qs);
        QCOMPARE(shared().layout.BarField, u"학번"_qs);
        QCOMPARE(barcode().symbology, 3);
        QCOMPARE(entries(d->CmbBarPrt), BarcodeFormulas::forField(u"학번"_qs));
    }

    void symbology() {
        auto d = open();
        choose(d->CmbBarType, u"EAN-13"_qs);
        QCOMPARE(barcode().symbology, 13);
        choose(d->CmbBarType, u"ANSI 3 of 9(Extended)"_qs);
        QCOMPARE(barcode().symbology, 17);
    }

    // A stored number no entry stands for leaves the barcode as it is.
    void storedSymbology_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // The numbers run from 1 for the first entry to 17 for the last. 0 is shown as "3 of 9",
        // yet the barcode keeps 0.
        QTest::newRow("none yet") << 0 << u"3 of 9"_qs;
        QTest::newRow("first") << 1 << u"2 of 5"_qs;
        QTest::newRow("last") << 17 << u"ANSI 3 of 9(Extended)"_qs;
        // A number outside the list leaves the box empty instead of falling back to some entry.
        QTest::newRow("beyond the list") << 18 << QString();
        QTest::newRow("negative") << -4 << QString();
    }
    void storedSymbology() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        barcode().symbology = stored;
        auto d = open();
        QCOMPARE(d->CmbBarType->currentText(), shown);
        d->SSComOk->click();
        // Confirming does not write the shown entry back: a stored 0 does not become 3, and 18 and
        // -4 survive too.
        QCOMPARE(barcode().symbology, stored);
    }

    // The size and place boxes act at every keystroke, unrounded, and re-place the handles.
    void movingByCentimetres() {
        auto d = open();
        // Cleared after opening, so that only the calls caused by typing are counted.
        world_->host.jumCalls.clear();
        retype(d->TxtBarX, u"1.5"_qs);
        // 1.5 × 567 = 850.5, and the half is kept.
        QCOMPARE(barcode().box.left, 850.5f);
        QCOMPARE(world_->host.jumCalls.size(), 4);  // "", "1", "1." and "1.5"
        QCOMPARE(world_->host.jumCalls.last(), u"BARCOD1"_qs);
        retype(d->TxtBarY, u"2"_qs);
        QCOMPARE(barcode().box.top, 1134.0f);
        retype(d->TxtBarY, u"x"_qs);
        // Text without a leading number reads as 0, so the barcode moves to the top edge and no
        // message appears.
        QCOMPARE(barcode().box.top, 0.0f);
        retype(d->TxtBarWidth, u"3"_qs);
        QCOMPARE(barcode().box.width, 1701.0f);
        retype(d->TxtBarHeight, u"1"_qs);
        QCOMPARE(barcode().box.height, 567.0f);
        QVERIFY(world_->boxes.shown().isEmpty());
    }

    // Beyond 16 bits of twips, or a negative size, is not taken; the barcode keeps its box.
    void outOfRangeNotTaken() {
        auto d = open();
        retype(d->TxtBarX, u"60"_qs);
        // 6 × 567 = 3402 fits, but 60 × 567 = 34020 is above 32767. The box goes on showing "60",
        // so its text and the barcode differ from here on.
        QCOMPARE(barcode().box.left, 3402.0f);  // "6" was taken, "60" not
        QCOMPARE(d->TxtBarX->text(), u"60"_qs);
        retype(d->TxtBarWidth, u"-1"_qs);
        QCOMPARE(barcode().box.width, 0.0f);  // "-" reads 0; "-1" is not taken
        retype(d->TxtBarX, u"-1"_qs);
        // The sign is refused only for sizes. A place may be negative: -1 × 567 = -567 puts the
        // barcode past the left edge.
        QCOMPARE(barcode().box.left, -567.0f);
    }

    void otherBoxes() {
        shared().layout.BarString = u"AB"_qs;
        auto d = open();
        retype(d->TxtBarDot, u"2.5"_qs);
        QCOMPARE(barcode().dot, 2);  // a half goes to the even neighbour
        retype(d->TxtBarDot, u"3"_qs);
        QCOMPARE(barcode().dot, 3);
        retype(d->txtDirection, u"2x"_qs);
        // Only the leading number counts, so the "x" typed after the 2 changes nothing.
        QCOMPARE(barcode().direction, 2);
        retype(d->TxtBarSample, u"ABC-1"_qs);
        QCOMPARE(barcode().sample, u"ABC-1"_qs);
        retype(d->TxtBarString, u"CD"_qs);
        // This text belongs to the layout as a whole, so it is looked up in the shared state and
        // not in the barcode.
        QCOMPARE(shared().layout.BarString, u"CD"_qs);
        retype(d->txtPrtWidth, u"1.5"_qs);
        // The printed size is kept as text, hence the comparison with the string for 1.5 × 567.
        QCOMPARE(barcode().printedWidth, u"850.5"_qs);
    }

    void refusedTexts() {
        auto d = open();
        // The key is added to the text already there, which shows that a refusal restores the
        // previous text in the box as well as in the barcode. "#" separates the fields of a layout
        // line, so it cannot be part of a value.
        QTest::keyClicks(d->TxtBarSample, u"#"_qs);
        QCOMPARE(barcode().sample, u"1234567890"_qs);
        QCOMPARE(d->TxtBarSample->text(), u"1234567890"_qs);
        retype(d->TxtBarString, u"A"_qs);
        QTest::keyClicks(d->TxtBarString, u"#"_qs);
        QCOMPARE(shared().layout.BarString, u"A"_qs);
        QCOMPARE(d->TxtBarString->text(), u"A"_qs);
        // One message for each refused key, and none for the accepted "A".
        QCOMPARE(world_->boxes.texts(), QStringList(2, DesignerMessages::TextRefused));
    }

    // Closing completes only an emptied printed size, from the width and height boxes.
    void printedSizeOnClose_data() {
        QTest::addColumn<bool>("byOk");
        QTest::newRow("확  인") << true;
        QTest::newRow("close box") << false;
    }
    void printedSizeOnClose() {
        QFETCH(bool, byOk);
        auto d = open();
        // A width that was never set is shown as "0". That is not an empty text, so closing leaves
        // it at 0 and does not fill in the box width.
        QCOMPARE(d->txtPrtWidth->text(), u"0"_qs);  // never set
        d->txtPrtHeight->clear();
        // Emptying the height may already have reached the host, so the list is cleared here to
        // count the calls of the close alone.
        world_->host.jumCalls.clear();
        if (byOk)
            d->SSComOk->click();
        else
            d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(barcode().printedWidth, u"0"_qs);
        // The value comes from the rounded text of the height box and not from the original 435,
        // which explains the small remainder.
        QCOMPARE(barcode().printedHeight, u"435.0000186"_qs);  // 0.7671958 × 567
        QCOMPARE(world_->host.jumCalls, QStringList{u"BARCOD1"_qs});
    }

    // The chooser starts from the barcode's colour; cancelling keeps it.
    void colour() {
        // Stored colours have red in the lowest byte and blue in the third, the reverse of the
        // usual RRGGBB notation.
        barcode().backColor = 0x00FF0000;  // blue
        // The answers are used in this order, one per click: cancel, red, cancel.
        world_->choosers.cancelColour().colour(QColor(255, 0, 0)).cancelColour();
        auto d = open();
        d->SSComBcolor->click();
        QCOMPARE(world_->choosers.colourRequests.first(), QColor(0, 0, 255));
        QCOMPARE(barcode().backColor, qint32(0x00FF0000));
        d->SSComBcolor->click();
        QCOMPARE(barcode().backColor, qint32(0x000000FF));
        d->SSComBcolor->click();
        // The third chooser starts from red, which shows that a chosen colour also becomes the
        // next starting point.
        QCOMPARE(world_->choosers.colourRequests.at(2), QColor(255, 0, 0));
        QCOMPARE(barcode().backColor, qint32(0x000000FF));
    }
};

QTEST_MAIN(TestBarSet)
#include "tst_barset.moc"
