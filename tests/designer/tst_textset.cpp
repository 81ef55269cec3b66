/*
 * Opens the text property dialog on a text slot of a recording host, works its boxes and buttons
 * as a user would, and checks what reaches the slot, the message boxes and the colour chooser. A
 * test fills a slot with addText, opens the dialog by that slot's label name and then reads the
 * results through the slot reference it kept. Values arrive at different moments: Return in a
 * centimetre or size box, a list choice of size, weight or font, and a click on an alignment or
 * colour button write at once, while a chosen data field and a typed font name wait for SSComOk.
 * The host, the message boxes and the queued chooser answers live in one PropertyDialogWorld,
 * which is built anew for every test and data row so that nothing carries over.
 */
#include <QtTest>

#include <QFontDatabase>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "cardform/CardFormWriter.h"
#include "cardform/TextFieldKeys.h"
#include "designer/CentimetreBox.h"
#include "designer/DesignerSeams.h"
#include "designer/PropertyDialogs.h"
#include "designer/frmTextSet.h"
#include "platform/OleColor.h"
#include "store/SharedState.h"
#include "support/DesignerMessages.h"
#include "support/PropertyDialogWorld.h"

namespace {

// The message is compared as a whole, so a change of its wording in the dialog must be made here
// too.
const QString kChooseField = u"데이타필드를 선택하시기 바랍니다."_qs;

// A text in slot `slot` as the designer adds it: 1200 × 200 at 0, 0, size 10.
TextSlot& addText(RecordingDesignerHost& host, int slot, const QString& field) {
    // The reference points into the host's own slots, so a test sees through it whatever the
    // dialog writes later. Slots count from 0 and dialog names from 1: slot 29 is opened as
    // "LABEL30".
    TextSlot& label = host.designerSlots().Label[slot];
    label.visible = true;
    label.enabled = true;
    label.text.box = {0, 0, 1200, 200};
    label.text.caption = u"가변문자 1"_qs;
    label.text.field = field;
    label.text.fontName = QStringLiteral("NanumGothic");
    label.text.fontSize = 10;
    return label;
}

// Setting the text alone writes nothing to the slot; the Return key is what makes the dialog read
// the box. Tests that need a typed but not yet entered value call setText without this helper.
void enter(QLineEdit* box, const QString& text) {
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
// signal is emitted by hand after the index is set. An entry that is not in the list fails the
// test, but QVERIFY2 returns from this helper only and the caller runs on.
void choose(QComboBox* combo, const QString& entry) {
    const int index = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(entry));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace

// The dialogs are locals of the test functions, so they are destroyed before cleanup drops the
// world whose host they were opened on.
class TestTextSet : public QObject {
    Q_OBJECT

    std::unique_ptr<PropertyDialogWorld> world_;

    // The caller owns the dialog. Opening the same name a second time builds a new dialog from the
    // slot, which is how the tests check that a stored value is shown again.
    std::unique_ptr<frmTextSet> open(const QString& name) {
        return PropertyDialogWorld::shown(PropertyDialogs::textDialog(world_->host, name));
    }

  private slots:
    // QtTest calls init and cleanup around each data row as well, so the rows of one test do not
    // see each other's slots or messages.
    void init() { world_ = std::make_unique<PropertyDialogWorld>(); }
    void cleanup() { world_.reset(); }

    // The width shown is 1200 / 567 = 2.116402 and the height 200 / 567 = 0.3527337, seven
    // significant digits each. Alignment 1 belongs to Opt3, not Opt2. The colour 255 shows as pure
    // red, so red sits in the lowest byte of the stored number.
    void fillsFromTheText() {
        TextSlot& label = addText(world_->host, 29, u"Empty"_qs);
        label.text.align = 1;
        label.text.foreColor = 255;
        world_->host.designerSlots().Label[29].text.backColor = 0x00C0C0C0;
        auto d = open(u"LABEL30"_qs);
        QVERIFY(d);
        QCOMPARE(d->LblSelObj->text(), u"LABEL30"_qs);
        QCOMPARE(d->TxtTWidth->text(), u"2.116402"_qs);
        QCOMPARE(d->TxtTHeight->text(), u"0.3527337"_qs);
        QCOMPARE(d->TxtTX->text(), u"0"_qs);
        QVERIFY(d->CmbDbField->isEnabled());
        QCOMPARE(d->CmbDbField->currentText(), u"Empty"_qs);
        QVERIFY(d->Opt3->isChecked());
        // The colour boxes are read through the Disabled group of the palette, since that is the
        // group a disabled box is painted with.
        QCOMPARE(d->TxtFcolor->palette().color(QPalette::Disabled, QPalette::Base),
                 QColor(255, 0, 0));
        QCOMPARE(d->TxtBcolor->palette().color(QPalette::Disabled, QPalette::Base),
                 QColor(192, 192, 192));
        QCOMPARE(d->cmbsize->currentText(), u"10"_qs);
        QCOMPARE(d->cmbsize->count(), 16);
        QCOMPARE(d->cmbbold->currentText(), u"보통"_qs);
        QVERIFY(d->CmbFont->count() > 0);
        // Beside the designer: left at its right edge, top at its top.
        const QRect designer = world_->host.designerWindow()->frameGeometry();
        // x + width is used because QRect::right() is one pixel less; the dialog starts at the
        // first column beyond the designer's frame.
        QCOMPARE(d->pos(), QPoint(designer.x() + designer.width(), designer.y()));
        QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(d->XGroupBox1->title(), u"텍스트 설정"_qs);
    }

    // Without the desktop's frame the dialog's edge is still drawn, all around, over its
    // group box; the mouse still reaches the group box for dragging.
    void borderlessWithAVisibleEdge() {
        addText(world_->host, 0, u"Empty"_qs);
        auto d = open(u"LABEL1"_qs);
        QVERIFY(d);
        const QImage picture = d->grab().toImage();
        const QColor background = d->palette().color(QPalette::Window);
        // The edge is recognised by contrast, not by an exact colour: its lightness must differ
        // from the window background by more than 60 of 255, so the test holds under different
        // palettes.
        const auto edgeAt = [&](int x, int y) {
            return qAbs(QColor(picture.pixel(x, y)).lightness() - background.lightness()) > 60;
        };
        const int w = picture.width();
        const int h = picture.height();
        // Forty points are taken along the middle half of each side, from a quarter of the length
        // to just under three quarters, which keeps the corners out. The outermost pixel row and
        // column must be edge at every point.
        for (int i = 0; i < 40; ++i) {
            const int x = w / 4 + i * (w / 2) / 40;
            const int y = h / 4 + i * (h / 2) / 40;
            QVERIFY2(edgeAt(x, 0) && edgeAt(x, h - 1), qPrintable(QString::number(x)));
            QVERIFY2(edgeAt(0, y) && edgeAt(w - 1, y), qPrintable(QString::number(y)));
        }
        // One pixel below the top the child found must still be the group box. childAt passes over
        // widgets that are transparent for mouse events, so anything laid over the box to draw the
        // edge has to be transparent in that way, or dragging would stop working there.
        QCOMPARE(d->childAt(w / 2, 1), d->XGroupBox1);
    }

    // The font list names families as a user knows them: no foundry in brackets, each once.
    void fontListWithoutFoundries() {
        addText(world_->host, 0, u"Empty"_qs);
        auto d = open(u"LABEL1"_qs);
        QVERIFY(d);
        QStringList listed;
        for (int i = 0; i < d->CmbFont->count(); ++i)
            listed << d->CmbFont->itemText(i);
        // A count of 1 for every name also catches the case where two foundries offer the same
        // family: once the brackets are cut off both give the same plain name, which may be listed
        // only once.
        for (const QString& name : std::as_const(listed)) {
            QVERIFY2(!name.contains(u'['), qPrintable(name));
            QCOMPARE(listed.count(name), 1);
        }
        for (const QString& family : QFontDatabase::families()) {
            // Qt adds the foundry as " [name]" when a family comes from more than one. Taking the
            // part before " [" leaves a name without brackets as it is.
            const QString plain = family.section(u" ["_qs, 0, 0);
            QVERIFY2(listed.contains(plain), qPrintable(plain));
        }
    }

    void dataFieldList() {
        addText(world_->host, 0, u"Empty"_qs);
        auto d = open(u"LABEL1"_qs);
        QStringList entries;
        for (int i = 0; i < d->CmbDbField->count(); ++i)
            entries << d->CmbDbField->itemText(i);
        // Ten entries stand before the one at index 10. From there to the last are eleven, as many
        // as the issue keys tried in keywords_data, which makes 21.
        QCOMPARE(entries.size(), 21);
        QCOMPARE(entries.first(), u"학번"_qs);
        QCOMPARE(entries.at(10), u"차수"_qs);
        QCOMPARE(entries.last(), u"유효기간(YYYY년 MM월 DD일까지)"_qs);
    }

    // The list shows each issue key with its pattern; the text keeps the bare key.
    void keywords_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("data name, trimmed") << u"학번"_qs << u"학번"_qs;
        QTest::newRow("count") << u"차수"_qs << u"차수"_qs;
        QTest::newRow("date /") << u"발급일자1(YYYY/MM/DD)"_qs << u"발급일자1"_qs;
        QTest::newRow("date .") << u"발급일자2(YYYY.MM.DD)"_qs << u"발급일자2"_qs;
        QTest::newRow("date -") << u"발급일자3(YYYY-MM-DD)"_qs << u"발급일자3"_qs;
        QTest::newRow("date words") << u"발급일자4(YYYY년 MM월 DD일)"_qs << u"발급일자4"_qs;
        QTest::newRow("year") << u"발급년도1(YYYY)"_qs << u"발급년도1"_qs;
        QTest::newRow("year 2") << u"발급년도2(YY)"_qs << u"발급년도2"_qs;
        QTest::newRow("month") << u"발급월(MM)"_qs << u"발급월"_qs;
        QTest::newRow("day") << u"발급일(DD)"_qs << u"발급일"_qs;
        QTest::newRow("time") << u"발급시간(HH:MM:SS)"_qs << u"발급시간"_qs;
        QTest::newRow("validity") << u"유효기간(YYYY년 MM월 DD일까지)"_qs << u"유효기간"_qs;
    }
    // Goes both ways: from the entry with its pattern to the bare key in the slot, and from the
    // bare key back to the entry on reopening. The second confirm shows that a dialog opened and
    // confirmed without a change does not alter the key.
    void keywords() {
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        TextSlot& label = addText(world_->host, 4, u"Empty"_qs);
        auto d = open(u"LABEL5"_qs);
        choose(d->CmbDbField, shown);
        QCOMPARE(label.text.field, u"Empty"_qs);  // a choice alone writes nothing
        d->SSComOk->click();
        QCOMPARE(label.text.field, stored);
        QVERIFY(!d->isVisible());
        QVERIFY(world_->boxes.shown().isEmpty());

        // Opened again, the stored key shows as its entry and stays as it is.
        auto again = open(u"LABEL5"_qs);
        QCOMPARE(again->CmbDbField->currentText(), shown);
        again->SSComOk->click();
        QCOMPARE(label.text.field, stored);
    }

    // Blanks around a data name are cut off, while a bare issue key and "Empty" pass unchanged.
    // The pattern is matched with its case: the lower-case yyyy/mm/dd is not taken for the list
    // entry and so is kept whole.
    void normalisation() {
        const auto& names = shared().DataName;
        QCOMPARE(TextFieldKeys::normalised(u" 이름 "_qs, names), u"이름"_qs);
        QCOMPARE(TextFieldKeys::normalised(u"발급년도2"_qs, names), u"발급년도2"_qs);
        QCOMPARE(TextFieldKeys::normalised(u"Empty"_qs, names), u"Empty"_qs);
        QCOMPARE(TextFieldKeys::normalised(u"발급일자1(yyyy/mm/dd)"_qs, names),
                 u"발급일자1(yyyy/mm/dd)"_qs);
    }

    void cancelKeepsTheField() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        auto d = open(u"LABEL1"_qs);
        // The field choice is still pending at this point, so closing with CmdClose drops it.
        // Choices that write at once, such as the weight, are not undone by the same button.
        choose(d->CmbDbField, u"발급일(DD)"_qs);
        d->CmdClose->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(label.text.field, u"이름"_qs);
    }

    // "Empty" at confirm: the message, the focus on the field box, the dialog stays open.
    void confirmWithoutAField() {
        TextSlot& label = addText(world_->host, 2, u"Empty"_qs);
        auto d = open(u"LABEL3"_qs);
        // The width is typed but not entered. If the confirm wrote the boxes before checking the
        // field, the slot would hold 3 × 567 = 1701 instead of 1200.
        d->TxtTWidth->setText(u"3"_qs);
        d->SSComOk->click();
        QCOMPARE(world_->boxes.shown().size(), 1);
        QCOMPARE(world_->boxes.shown().first().text, kChooseField);
        QCOMPARE(world_->boxes.shown().first().buttons, MsgButtons::Ok);
        QVERIFY(world_->boxes.shown().first().title.isEmpty());
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), d->CmbDbField);
        QCOMPARE(label.text.box.width, 1200.0f);  // nothing written
    }

    // A text without a field is a fixed text. Its field box is disabled and blank, and confirm
    // must not ask for a field, unlike a text whose field is "Empty".
    void fixedTextHasNoField() {
        TextSlot& label = addText(world_->host, 0, QString());
        auto d = open(u"LABEL1"_qs);
        QVERIFY(!d->CmbDbField->isEnabled());
        QVERIFY(d->CmbDbField->currentText().isEmpty());
        d->SSComOk->click();
        QVERIFY(world_->boxes.shown().isEmpty());
        QVERIFY(!d->isVisible());
        QCOMPARE(label.text.field, QString());
    }

    // A box reads as the number at its start, "." the decimal mark, times 567, half to even.
    void centimetres_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("left");
        // X may be zero or negative, so a text that is no number is accepted here as 0. The half
        // cases need both directions: 2.5 × 567 = 1417.5 goes up to the even 1418, 1.5 × 567 =
        // 850.5 goes down to the even 850.
        QTest::newRow("2") << u"2"_qs << 1134.0f;
        QTest::newRow("comma: only the 1") << u"1,5"_qs << 567.0f;
        QTest::newRow("no number") << u"x"_qs << 0.0f;
        QTest::newRow("blanks") << u"  2.5 "_qs << 1418.0f;         // 1417.5 to even
        QTest::newRow("half to even down") << u"1.5"_qs << 850.0f;  // 850.5
        QTest::newRow("negative") << u"-1"_qs << -567.0f;
        QTest::newRow("largest") << u"57.79"_qs << 32767.0f;  // 32766.93
    }
    void centimetres() {
        QFETCH(QString, typed);
        QFETCH(float, left);
        TextSlot& label = addText(world_->host, 0, QString());
        auto d = open(u"LABEL1"_qs);
        // Return does three things that are checked in turn: it writes the position, moves the
        // focus on to the next box and makes a call on the host with the label's name.
        enter(d->TxtTX, typed);
        QCOMPARE(label.text.box.left, left);
        QCOMPARE(d->focusWidget(), d->TxtTY);
        QVERIFY(world_->boxes.shown().isEmpty());
        QCOMPARE(world_->host.jumCalls.last(), u"LABEL1"_qs);
    }

    void enterMovesOn() {
        TextSlot& label = addText(world_->host, 0, QString());
        auto d = open(u"LABEL1"_qs);
        // The box is left untouched to show that the rounded display loses nothing: 2.116402 × 567
        // is 1199.99993, which rounds back to 1200. The focus runs from width to height to X, and
        // from X to Y as centimetres() checks.
        QTest::keyClick(d->TxtTWidth, Qt::Key_Return);  // 2.116402 gives 1200 again
        QCOMPARE(label.text.box.width, 1200.0f);
        QCOMPARE(d->focusWidget(), d->TxtTHeight);
        enter(d->TxtTWidth, u"2"_qs);
        QCOMPARE(label.text.box.width, 1134.0f);
        QTest::keyClick(d->TxtTHeight, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->TxtTX);
        QCOMPARE(label.text.box.height, 200.0f);
    }

    // Twips beyond 16 bits and sizes of zero or less are refused; the old value stays.
    void refusedCentimetres_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // 58 × 567 = 32886, above the 16-bit limit of 32767; the largest row of centimetres_data
        // lands exactly on that limit.
        QTest::newRow("X too far")
            << u"TxtTX"_qs << u"58"_qs << DesignerMessages::CentimetresOutOfRange;
        // -57.8 × 567 = -32772.6, just below the lower limit of -32768.
        QTest::newRow("Y too far back")
            << u"TxtTY"_qs << u"-57.8"_qs << DesignerMessages::CentimetresOutOfRange;
        QTest::newRow("width zero")
            << u"TxtTWidth"_qs << u"0"_qs << DesignerMessages::SizeNotPositive;
        // Reads as 0, as it does for X, but a width of 0 is refused.
        QTest::newRow("width no number")
            << u"TxtTWidth"_qs << u"x"_qs << DesignerMessages::SizeNotPositive;
        QTest::newRow("height negative")
            << u"TxtTHeight"_qs << u"-1"_qs << DesignerMessages::SizeNotPositive;
        // 100 × 567 = 56700. The value is positive, so the range message is expected and not the
        // one about the size.
        QTest::newRow("height too big")
            << u"TxtTHeight"_qs << u"100"_qs << DesignerMessages::CentimetresOutOfRange;
    }
    void refusedCentimetres() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The text has a real field, so the confirm at the end cannot be held back by the question
        // for a data field; only the refused number keeps the dialog open.
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        // Four different values, so that a write to the wrong side of the box would show.
        label.text.box = {100, 200, 1200, 300};
        auto d = open(u"LABEL1"_qs);
        // The data rows give the box by its object name, so the line edits in the dialog must keep
        // names equal to their members.
        auto* edit = d->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        enter(edit, typed);
        QCOMPARE(world_->boxes.texts(), QStringList{message});
        QCOMPARE(d->focusWidget(), edit);
        QCOMPARE(label.text.box.left, 100.0f);
        QCOMPARE(label.text.box.top, 200.0f);
        QCOMPARE(label.text.box.width, 1200.0f);
        QCOMPARE(label.text.box.height, 300.0f);
        // Confirming keeps the dialog open too.
        d->SSComOk->click();
        QVERIFY(d->isVisible());
    }

    // A "#" is refused in the caption and in the font name. The caption is put right first, so
    // that the second message can only come from the font name, and the last confirm then writes
    // both, with the blanks around the font name removed.
    void refusedTexts() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        auto d = open(u"LABEL1"_qs);
        enter(d->TxtTxtFieldNm, u"a#b"_qs);
        QCOMPARE(world_->boxes.texts(), QStringList{DesignerMessages::TextRefused});
        QCOMPARE(label.text.caption, u"가변문자 1"_qs);
        QCOMPARE(d->focusWidget(), d->TxtTxtFieldNm);

        d->TxtTxtFieldNm->setText(u"성명"_qs);
        d->CmbFont->setEditText(u"Nanum#Gothic"_qs);
        d->SSComOk->click();
        QCOMPARE(world_->boxes.shown().size(), 2);
        QVERIFY(d->isVisible());
        QCOMPARE(label.text.fontName, u"NanumGothic"_qs);
        d->CmbFont->setEditText(u"  NanumMyeongjo "_qs);  // a typed name counts at confirm
        d->SSComOk->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(label.text.caption, u"성명"_qs);
        QCOMPARE(label.text.fontName, u"NanumMyeongjo"_qs);
    }

    // 10.5 reaches the table and the text, and shows again when the dialog is reopened.
    void fontSizeSurvives() {
        TextSlot& label = addText(world_->host, 6, u"이름"_qs);
        auto d = open(u"LABEL7"_qs);
        // The size is typed key by key and ended with Return, which writes it at once; closing
        // with CmdClose therefore keeps 10.5. Choosing 24 from the list writes without Return.
        d->cmbsize->lineEdit()->clear();
        QTest::keyClicks(d->cmbsize->lineEdit(), u"10.5"_qs);
        QTest::keyClick(d->cmbsize->lineEdit(), Qt::Key_Return);
        QCOMPARE(label.text.fontSize, 10.5f);
        d->CmdClose->click();
        auto again = open(u"LABEL7"_qs);
        QCOMPARE(again->cmbsize->currentText(), u"10.5"_qs);
        choose(again->cmbsize, u"24"_qs);
        QCOMPARE(label.text.fontSize, 24.0f);
        // Slot 0 was never filled, so it must still have the size of a fresh TextSlot; a write
        // that went to the wrong slot would be seen here.
        QCOMPARE(world_->host.designerSlots().Label[0].text.fontSize, TextSlot{}.text.fontSize);
    }

    void fontSizeRefused() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        auto d = open(u"LABEL1"_qs);
        // The size is set without Return, so it is the confirm that has to check it and refuse the
        // zero.
        d->cmbsize->setEditText(u"0"_qs);
        d->SSComOk->click();
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY(d->isVisible());
        QCOMPARE(label.text.fontSize, 10.0f);
    }

    void fontAndWeightChoices() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        auto d = open(u"LABEL1"_qs);
        choose(d->cmbbold, u"굵게"_qs);
        QVERIFY(label.text.bold);
        // The last family is taken from the list itself, so the test needs no particular font
        // beyond a list that is not empty.
        const QString family = d->CmbFont->itemText(d->CmbFont->count() - 1);
        choose(d->CmbFont, family);
        QCOMPARE(label.text.fontName, family.trimmed());
        d->CmdClose->click();
        QVERIFY(label.text.bold);  // written at the choice; cancel keeps it
    }

    // Return in the font box does not write the name, unlike Return in the size box; the slot
    // keeps the old font until the confirm.
    void typedFontWaitsForConfirm() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        auto d = open(u"LABEL1"_qs);
        d->CmbFont->lineEdit()->clear();
        QTest::keyClicks(d->CmbFont->lineEdit(), u"NanumMyeongjo"_qs);
        QTest::keyClick(d->CmbFont->lineEdit(), Qt::Key_Return);
        QCOMPARE(label.text.fontName, u"NanumGothic"_qs);
        d->SSComOk->click();
        QCOMPARE(label.text.fontName, u"NanumMyeongjo"_qs);
    }

    // White and the window-background system colour make the text transparent.
    void transparency_data() {
        QTest::addColumn<qint32>("back");
        QTest::addColumn<bool>("transparent");
        // 16777215 is 0xFFFFFF, white in every channel. -2147483643 is 0x80000005 read as a signed
        // number, the system colour form. The button face is a system colour too but not
        // transparent, so the rule must compare the whole value and not just the high bit.
        QTest::newRow("white") << qint32(16777215) << true;
        QTest::newRow("window background") << qint32(-2147483643) << true;
        QTest::newRow("light grey") << qint32(0x00C0C0C0) << false;
        QTest::newRow("black") << qint32(0) << false;
        QTest::newRow("button face") << OleColor::ButtonFace << false;
    }
    void transparency() {
        QFETCH(qint32, back);
        QFETCH(bool, transparent);
        QCOMPARE(frmTextSet::isTransparentBack(back), transparent);
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        label.text.backColor = back;
        // The flag starts as the opposite of the expected value, so the test passes only if the
        // dialog really writes it.
        label.transparent = !transparent;
        auto d = open(u"LABEL1"_qs);
        d->SSComBcolor->click();  // cancelled: the colour stays, the dialog writes
        QCOMPARE(label.text.backColor, back);
        QCOMPARE(label.transparent, transparent);
    }

    void colourChoice() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        label.text.foreColor = 0x000000FF;
        // The chooser's answers are queued and used up in this order, one for each click below:
        // grey, white, then a cancel.
        world_->choosers.colour(QColor(0xC0, 0xC0, 0xC0)).colour(QColor(Qt::white)).cancelColour();
        auto d = open(u"LABEL1"_qs);
        d->SSComBcolor->click();
        QCOMPARE(label.text.backColor, qint32(0x00C0C0C0));
        QVERIFY(!label.transparent);
        d->SSComBcolor->click();
        QCOMPARE(label.text.backColor, qint32(16777215));
        QVERIFY(label.transparent);
        d->SSComFcolor->click();  // cancelled
        QCOMPARE(label.text.foreColor, qint32(0x000000FF));
        // The recorded requests are the colours the chooser was opened with. The second is the
        // grey just written by the first click, and the third is the text colour, 0x000000FF shown
        // as red; the cancelled chooser counts as well.
        QCOMPARE(world_->choosers.colourRequests.size(), 3);
        QCOMPARE(world_->choosers.colourRequests.at(1), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(world_->choosers.colourRequests.at(2), QColor(255, 0, 0));
        QCOMPARE(d->TxtBcolor->palette().color(QPalette::Disabled, QPalette::Base),
                 QColor(Qt::white));
    }

    // The stored codes do not follow the button numbers: Opt1 is 0, Opt3 is 1 and Opt2 is 2.
    void alignment() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        label.text.align = 2;
        auto d = open(u"LABEL1"_qs);
        QVERIFY(d->Opt2->isChecked());
        // A pending width of 3 would give 1701 twips; a click on an alignment button must leave it
        // pending.
        d->TxtTWidth->setText(u"3"_qs);
        d->Opt3->click();
        QCOMPARE(label.text.align, 1);
        QCOMPARE(label.text.box.width, 1200.0f);  // only the alignment is written
        d->Opt1->click();
        QCOMPARE(label.text.align, 0);
    }

    // The group box drags the borderless dialog; the press point stays under the mouse.
    void dragging() {
        addText(world_->host, 0, u"이름"_qs);
        auto d = open(u"LABEL1"_qs);
        const QPoint start = d->pos();
        QTest::mousePress(d->XGroupBox1, Qt::LeftButton, {}, QPoint(20, 10));
        // The move is built by hand so that it carries the held left button and a screen position.
        // Going from the press at 20, 10 to 50, 25 must shift the dialog by 30, 15.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 25),
                         d->XGroupBox1->mapToGlobal(QPointF(50, 25)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(d->XGroupBox1, &move);
        QCOMPARE(d->pos(), start + QPoint(30, 15));
        QTest::mouseRelease(d->XGroupBox1, Qt::LeftButton, {}, QPoint(20, 10));
        // This move comes after the release and without a button, so the dialog must stay where
        // the drag left it. Its screen position is worked out from the place the dialog has moved
        // to.
        QMouseEvent later(QEvent::MouseMove, QPointF(80, 80),
                          d->XGroupBox1->mapToGlobal(QPointF(80, 80)), Qt::NoButton, Qt::NoButton,
                          {});
        QApplication::sendEvent(d->XGroupBox1, &later);
        QCOMPARE(d->pos(), start + QPoint(30, 15));
    }

    // The designer's double-click reaches the dialog through its seam and waits for it.
    void openedModalThroughTheSeam() {
        TextSlot& label = addText(world_->host, 0, u"이름"_qs);
        PropertyDialogs::install();
        bool shown = false;
        // The seam call below does not return until the dialog is closed, so the work on it is
        // queued first and runs inside the dialog's own event loop. A QVERIFY in the lambda leaves
        // only the lambda, which is why the flag is checked again after the call.
        QTimer::singleShot(0, qApp, [&shown] {
            auto* d = qobject_cast<frmTextSet*>(QApplication::activeModalWidget());
            QVERIFY(d);
            shown = true;
            d->TxtTxtFieldNm->setText(u"성명"_qs);
            d->SSComOk->click();
        });
        designerSeams().openPropertyDialog(world_->host, u"LABEL1"_qs);
        QVERIFY(shown);
        QCOMPARE(label.text.caption, u"성명"_qs);
        // No timer waits to close a dialog this time, so the call can only return if none is
        // opened.
        designerSeams().openPropertyDialog(world_->host, u"LABEL31"_qs);  // names no text: nothing
        // The seam is shared and outlives this test, so it is cleared again.
        designerSeams().openPropertyDialog = nullptr;
    }
};

// Supplies a main function with the application object that widgets need. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestTextSet)
#include "tst_textset.moc"
