/*
 * Checks the helper that places widgets on a window by twips: geometry, text limits, digit
 * filtering and the three ways a combo box treats typed text. Each test gets a fresh, exposed
 * window from init(), builds a TwipsForm on it, often just a temporary, and examines the widget it
 * returns. The widgets outlive the form because the window owns them, and cleanup() destroys them
 * with it. Typing goes through real key events, since text set by the program takes a different
 * path.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "platform/ui/TwipsForm.h"

namespace {

// Key presses carrying each character, Korean and full-width ones included.
void type(QWidget* widget, const QString& text) {
    // Sends one press per UTF-16 unit with key code 0, so the widget has just the text to go by.
    // QTest::keyClicks works from Latin characters and cannot carry Korean ones.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and does not take the event over, so it may live on the
        // stack.
        QApplication::sendEvent(widget, &press);
    }
}

}  // namespace

class TestTwipsForm : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;

    // Types into the combo box's text and finishes it as the operator would: Enter, then the
    // focus elsewhere.
    void typeAndLeave(QComboBox* combo, const QString& text) {
        // The text is typed into the inner line edit, as this is where an editable combo box
        // receives its keys; the combo must therefore be editable.
        combo->setFocus();
        combo->lineEdit()->clear();
        type(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // The form is a temporary; the new box stays behind as a child of the window until
        // cleanup().
        TwipsForm(window_.get()).box({0, 0, 100, 100})->setFocus();
    }

  private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
        window_->show();
        // Stops the test here if the window does not come up, before any test relies on focus or
        // keys.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    // 15 twips to the pixel; a part of a pixel is cut, as the windows were always placed.
    void placesInWholePixels_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("pixels");
        // 1800 / 15 = 120, 360 / 15 = 24, 1155 / 15 = 77 and 285 / 15 = 19, all without a
        // remainder.
        QTest::newRow("whole") << 1800 << 360 << 1155 << 285 << QRect(120, 24, 77, 19);
        // Only the height has a remainder: 329 / 15 is 21.93, cut to 21.
        QTest::newRow("parts cut") << 5280 << 2280 << 735 << 329 << QRect(352, 152, 49, 21);
        // Each value is converted by itself. Left and width of 14 both give 0, whereas a width
        // taken from the right edge, 28 / 15, would give 1.
        QTest::newRow("below one pixel") << 14 << 0 << 14 << 29 << QRect(0, 0, 0, 1);
    }
    void placesInWholePixels() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, pixels);
        const TwipsForm form(window_.get());
        auto* button = form.add<QPushButton>({left, top, width, height}, QStringLiteral("OK"));
        QCOMPARE(button->parentWidget(), window_.get());
        QCOMPARE(button->text(), QStringLiteral("OK"));
        QCOMPARE(button->geometry(), pixels);
        // A label given a full rectangle follows the same conversion as add().
        QCOMPARE(form.label(QStringLiteral("x"), {left, top, width, height})->geometry(), pixels);
    }

    void fixedWindowSize() {
        // 6240 / 15 = 416 and 8520 / 15 = 568; equal minimum and maximum sizes keep the operator
        // from resizing the window.
        TwipsForm::fixSize(window_.get(), 6240, 8520);
        QCOMPARE(window_->minimumSize(), QSize(416, 568));
        QCOMPARE(window_->maximumSize(), QSize(416, 568));
    }

    // A label placed by its corner takes the size of its text in its own font.
    void labelSizedToItsText() {
        const TwipsForm form(window_.get());
        // The corner is converted like any other position: 240 / 15 = 16 and 270 / 15 = 18.
        QLabel* plain = form.label(QStringLiteral("현재 Password"), 240, 270);
        QFont large(QStringLiteral("NanumGothic"));
        large.setPointSizeF(20);
        QLabel* big = form.label(QStringLiteral("현재 Password"), 240, 270, large);
        QCOMPARE(plain->pos(), QPoint(16, 18));
        QCOMPARE(big->pos(), QPoint(16, 18));
        QCOMPARE(big->font().pointSizeF(), 20.0);
        QCOMPARE(plain->size(), plain->sizeHint());
        QCOMPARE(big->size(), big->sizeHint());
        // The same text must come out wider at 20 points, which shows that the label was measured
        // with the font it was given.
        QVERIFY(big->width() > plain->width());
    }

    void boxLimit() {
        const TwipsForm form(window_.get());
        QLineEdit* limited = form.box({0, 0, 1200, 300}, 4);
        QTest::keyClicks(limited, QStringLiteral("123456"));
        QCOMPARE(limited->text(), QStringLiteral("1234"));
        QLineEdit* open = form.box({0, 0, 1200, 300});
        // Without a limit the box keeps Qt's default length, read here from a fresh QLineEdit
        // instead of being written as a number.
        QCOMPARE(open->maxLength(), QLineEdit().maxLength());
    }

    void digitBoxTakesDigitsOnly_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        // 1 and 2 are taken, the letter is refused, 3 fills the box and 4 is over the limit. A
        // refused character uses up no place.
        QTest::newRow("letters between") << 3 << "12a34"
                                         << "123";
        // The sign and the point are refused, the ten digits 1 to 0 fit, and the last 1 is
        // dropped.
        QTest::newRow("sign and point") << 10 << "-1.2345678901"
                                        << "1234567890";
        // The full-width 1 is a digit to Unicode but is refused as well, so two plain 9s remain,
        // fewer than the limit of 3.
        QTest::newRow("Korean and full-width digits") << 3 << u"가１9x9"_qs << "99";
    }
    void digitBoxTakesDigitsOnly() {
        QFETCH(int, digits);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QLineEdit* box = TwipsForm(window_.get()).digitBox({0, 0, 1155, 285}, digits);
        type(box, typed);
        QCOMPARE(box->text(), taken);
        QCOMPARE(box->maxLength(), digits);
        // Text set by the program is not checked: a stored value shows as it is.
        box->setText(QStringLiteral("x1"));
        // setText() bypasses the validator, so the text stays, yet the box still reports it as
        // unacceptable. Code reading such a box cannot assume digits.
        QCOMPARE(box->hasAcceptableInput(), false);
    }

    void listOnlyComboCannotBeTyped() {
        QComboBox* combo = TwipsForm(window_.get()).combo({0, 0, 1200, 300}, ComboTyping::None);
        combo->addItems({QStringLiteral("A.cdf"), QStringLiteral("B.cdf")});
        QVERIFY(!combo->isEditable());
        QVERIFY(!combo->lineEdit());
        combo->setFocus();
        // Keys on a list-only combo search its entries. No entry starts with z, and whatever the
        // search does, the list must not grow and the text must remain one of the entries.
        QTest::keyClicks(combo, QStringLiteral("zz"));
        QCOMPARE(combo->count(), 2);
        QVERIFY(combo->currentText() == QStringLiteral("A.cdf") ||
                combo->currentText() == QStringLiteral("B.cdf"));
    }

    // A typed name that no entry has is the value, and the list stays as it was.
    void typedTextIsTheValue() {
        QComboBox* combo =
            TwipsForm(window_.get()).combo({0, 0, 1200, 300}, ComboTyping::TextAsValue);
        combo->addItems({QStringLiteral("VIDEO"), QStringLiteral("Scanner")});
        // An editable QComboBox by default appends unknown text to its list on Enter, so the count
        // below guards against that.
        typeAndLeave(combo, QStringLiteral("Plotter 2"));
        QCOMPARE(combo->currentText(), QStringLiteral("Plotter 2"));
        QCOMPARE(combo->count(), 2);
    }

    // Typing an entry's text is no choice: only a pick from the list emits activated().
    void typedTextNeverChooses() {
        QComboBox* combo =
            TwipsForm(window_.get()).combo({0, 0, 1200, 300}, ComboTyping::NeverChooses);
        combo->addItems({QStringLiteral("굵게"), QStringLiteral("보통")});
        // Adding entries to an empty combo selects the first one; the index is reset so that any
        // later selection would show.
        combo->setCurrentIndex(-1);
        QSignalSpy activated(combo, &QComboBox::activated);
        // The text equals the second entry. A plain editable combo would select that entry when
        // editing finishes and emit activated(), so both the signal count and the index are
        // checked.
        typeAndLeave(combo, QStringLiteral("보통"));
        QCOMPARE(activated.count(), 0);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QStringLiteral("보통"));
        // A completer could finish the typed text to an entry and so choose it.
        QVERIFY(!combo->completer());
        QCOMPARE(combo->count(), 2);
    }

    void namedForTests() {
        // named() gives back the widget it was handed with its type kept, so it can wrap the
        // creating call.
        QLineEdit* box =
            TwipsForm::named(TwipsForm(window_.get()).box({0, 0, 100, 100}), "TxtFieldNm");
        QCOMPARE(window_->findChild<QLineEdit*>(QStringLiteral("TxtFieldNm")), box);
    }
};

QTEST_MAIN(TestTwipsForm)
#include "tst_twipsform.moc"
