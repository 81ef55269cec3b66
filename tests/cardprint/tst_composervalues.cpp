/*
 * Checks the text rules of card composition twice over: directly on the functions that turn a
 * field name or a formula into text, and through whole layouts that are written to disk and then
 * composed. The direct tests pass a person record and, for the data texts, the moment as
 * arguments, so they need no layout. The layout tests register a person with Composing, write a
 * small .cdf file under the program folder and hand its path to the preview; two of them then
 * compose the same file onto a print job's painter. Message boxes are collected by the scripted
 * environment, and that list keeps growing from the preview to the print within one test.
 */
#include <QtTest>

#include <QPainter>

#include "cardprint/BarcodeCaption.h"
#include "cardprint/DataTexts.h"
#include "cardprint/frmissue.h"
#include "platform/print/PrintJob.h"
#include "store/Clock.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/Composing.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

namespace {

// Slot numbers are used directly as indexes, so element 0 stays an empty string and the names run
// from 1 to 10. They must line up with the slots that setData fills: setDataText(2, ...) is the
// value found under names[2].
std::array<QString, 11> dataNames() {
    std::array<QString, 11> names;
    names[1] = "학번";
    names[2] = "성명";
    names[3] = "발급월";  // a data field named like an issue-date keyword
    // Slots 4 to 10 become DATA4 to DATA10.
    for (int slot = 4; slot <= 10; ++slot)
        names[slot] = QStringLiteral("DATA%1").arg(slot);
    return names;
}

// Month, day, hour, minute and second are all single digits, so a format that drops the leading
// zero shows up as "5" instead of "05", or "8:5:3" instead of "08:05:03".
const QDateTime kMay7(QDate(2026, 5, 7), QTime(8, 5, 3));

// A barcode layout with `formula` on field `field`.
QStringList barcodeLayout(const QString& field, const QString& formula, int symbology = 7) {
    // Returns the head line and one object line whose parts are separated by #. With field 학번,
    // formula 학번만 and symbology 13 the second line starts
    // BARCODE#13#200#2600#2700#300#0#학번#학번만#ID#. The 1234567890 near its end is the sample that
    // tests expect as caption when no person's value is used, and refusedDataIsTold replaces it by
    // searching for it with both # marks.
    return {"1#가로#N##", QStringLiteral("BARCODE#%1#200#2600#2700#300#0#%2#%3#ID#16777215#"
                                         "1234567890#2700#420#0")
                              .arg(symbology)
                              .arg(field, formula)};
}

}  // namespace

// What a data-bound text shows (frmissue.Set_Data) and what the barcode carries
// (frmissue.Barcode_Set), and how a printed card stops when the person's barcode cannot be had.
class TestComposerValues : public QObject {
    Q_OBJECT
    std::optional<ScriptedEnv> world_;

  private slots:
    // Qt Test calls this before each test function and again before each data row, so a row starts
    // with an environment of its own. The tests that compare the full list of message boxes depend
    // on that.
    void init() { world_.emplace(); }
    // Also drops the clock function that composedDateTextsReadTheClock installs; otherwise a later
    // test would still read 7 May 2026.
    void cleanup() {
        world_.reset();
        Clock::set({});
    }

    void setData_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::newRow("data field, trimmed") << "성명" << kMay7 << "홍길동";
        QTest::newRow("blanks around the field name") << "  성명 " << kMay7 << "홍길동";
        QTest::newRow("blanks inside a value stay") << "DATA4" << kMay7 << "a  b";
        // Slot 3 is named like the month keyword, and the person's value wins over "05".
        // keywordWithoutSuchDataField renames that slot and gets the month.
        QTest::newRow("a data field before a keyword") << "발급월" << kMay7 << "봄 학기";
        // Names are matched with their letter case, so data4 does not find DATA4 and falls through
        // to an empty text, as an unknown name does.
        QTest::newRow("another letter case") << "data4" << kMay7 << "";
        QTest::newRow("count") << "차수" << kMay7 << "3";
        QTest::newRow("unknown name") << "주소" << kMay7 << "";
        QTest::newRow("empty name") << "" << kMay7 << "";
        QTest::newRow("발급일자1") << "발급일자1" << kMay7 << "2026/05/07";
        QTest::newRow("발급일자2") << "발급일자2" << kMay7 << "2026.05.07";
        QTest::newRow("발급일자3") << "발급일자3" << kMay7 << "2026-05-07";
        // The blank after 일 belongs to the expected text. Trimming applies to the person's values,
        // not to these date texts.
        QTest::newRow("발급일자4") << "발급일자4" << kMay7 << "2026년 05월 07일 ";
        QTest::newRow("발급년도1") << "발급년도1" << kMay7 << "2026";
        QTest::newRow("발급년도2") << "발급년도2" << kMay7 << "26";
        // The two-digit year is text, not a number: 2009 must give "09", not "9".
        QTest::newRow("발급년도2 in 2009")
            << "발급년도2" << QDateTime(QDate(2009, 5, 7), QTime(8, 5, 3)) << "09";
        QTest::newRow("발급일") << "발급일" << kMay7 << "07";
        QTest::newRow("발급시간") << "발급시간" << kMay7 << "08:05:03";
        // The last valid day is the day before the same date next year: 7 May 2026 gives 6 May
        // 2027.
        QTest::newRow("유효기간") << "유효기간" << kMay7 << "2027년 05월 06일까지 ";
        // A valid date with a null QTime makes a QDateTime at midnight, so these rows set the date
        // alone.
        QTest::newRow("유효기간 from 5 March")
            << "유효기간" << QDateTime(QDate(2026, 3, 5), QTime()) << "2027년 03월 04일까지 ";
        // Going back a day crosses into February, and 2027 is no leap year, hence the 28th.
        QTest::newRow("유효기간 from 1 March")
            << "유효기간" << QDateTime(QDate(2026, 3, 1), QTime()) << "2027년 02월 28일까지 ";
        // This row pins the order of the date steps. QDate::addYears(1) turns 29 February 2024
        // into 28 February 2025, and taking a day off after that would give the 27th. The 28th is
        // expected.
        QTest::newRow("유효기간 from 29 February")
            << "유효기간" << QDateTime(QDate(2024, 2, 29), QTime()) << "2025년 02월 28일까지 ";
        // Going back a day also crosses the year, so the printed year stays 2026.
        QTest::newRow("유효기간 from 1 January")
            << "유효기간" << QDateTime(QDate(2026, 1, 1), QTime()) << "2026년 12월 31일까지 ";
    }
    void setData() {
        QFETCH(QString, field);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        PlainPersonRecord person;
        person.setDataText(2, " 홍길동 ");
        person.setDataText(3, " 봄 학기 ");
        person.setDataText(4, " a  b ");
        person.setCountText(" 3 ");
        QCOMPARE(DataTexts::value(field, person, dataNames(), now), text);
    }
    // "발급월" is not a data field here: it is the month.
    void keywordWithoutSuchDataField() {
        PlainPersonRecord person;
        auto names = dataNames();
        names[3] = "학과";
        QCOMPARE(DataTexts::value("발급월", person, names, kMay7), QString("05"));
    }

    // The parts are joined in the order of the formula with no separator. With column value 2401,
    // count 3 and fixed text ID, 사용문자열+학번+차수 gives ID + 2401 + 3 = ID24013.
    void barcodeSet_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("caption");
        QTest::newRow("F+차수") << "학번+차수"
                                << "24013";
        QTest::newRow("F만") << "학번만"
                             << "2401";
        QTest::newRow("차수+F") << "차수+학번"
                                << "32401";
        QTest::newRow("사용문자열+F") << "사용문자열+학번"
                                      << "ID2401";
        QTest::newRow("F+사용문자열") << "학번+사용문자열"
                                      << "2401ID";
        QTest::newRow("사용문자열+F+차수") << "사용문자열+학번+차수"
                                           << "ID24013";
        QTest::newRow("F+사용문자열+차수") << "학번+사용문자열+차수"
                                           << "2401ID3";
        QTest::newRow("blanks around the formula") << " 학번+차수 "
                                                   << "24013";
    }
    // Field name, fixed text, column value and count are all padded with blanks, and none may
    // reach the caption. The column is stored under 학번 without blanks, so the lookup succeeds only
    // if the padded field name is trimmed first.
    void barcodeSet() {
        QFETCH(QString, formula);
        QFETCH(QString, caption);
        PlainPersonRecord person;
        person.setCountText(" 3");
        person.setColumn("학번", " 2401 ");
        const auto composed = BarcodeCaption::compose(formula, " 학번 ", " ID ", person);
        QVERIFY(composed.matched);
        QVERIFY(!composed.error);
        // value_or turns an absent caption into an ordinary mismatch against "none", where
        // dereferencing an empty optional would be undefined.
        QCOMPARE(composed.caption.value_or("none"), caption);
    }
    // A formula that matches none of the seven keeps the sample, even with a person's value.
    void unmatchedFormulaKeepsTheSample() {
        PlainPersonRecord person;
        person.setColumn("학번", "2401");
        // The blank before the plus sign is what prevents the match: blanks around a formula are
        // trimmed, as barcodeSet shows, but those inside it count. No match is not an error, so
        // both caption and error stay empty.
        const auto composed = BarcodeCaption::compose("학번 +차수", "학번", "", person);
        QVERIFY(!composed.matched);
        QVERIFY(!composed.caption);
        QVERIFY(!composed.error);

        CompositionFixture::setDataDesign();
        Composing::use(std::make_shared<PlainPersonRecord>(person));
        shared().CardFormPath = CompositionFixture::writeLines(
            world_->env.programFolder() + "/Cards/b.cdf", barcodeLayout("학번", "학번 +차수"));
        QVERIFY(!frmissue::form().Card_Preview(shared().CardFormPath, Composing::record()));
        QCOMPARE(frmissue::form().surface().Barcod1.caption, QString("1234567890"));
        QVERIFY(frmissue::form().surface().Barcod1.visible);
    }

    // The person's barcode value that cannot be had: the preview keeps the sample (silently for
    // a missing column); a printed card stops with a message and no page is to be printed.
    void unreadableBarcodeValue_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("nullValue");
        QTest::addColumn<QString>("previewMessage");
        QTest::addColumn<QString>("printMessage");
        QTest::addColumn<int>("number");
        // The record has a 학번 column but none called 주소, so the lookup itself fails. An empty
        // previewMessage stands for no box at all.
        QTest::newRow("missing column")
            << "주소" << false << ""
            << "바코드 데이타 필드가 인적 자료에 없습니다: 주소\n확인후 작업하시기 바랍니다!"
            << 40041;
        QTest::newRow("null") << "학번" << true << "94\nInvalid use of Null"
                              << "94\nInvalid use of Null" << 94;
    }
    void unreadableBarcodeValue() {
        QFETCH(QString, field);
        QFETCH(bool, nullValue);
        QFETCH(QString, previewMessage);
        QFETCH(QString, printMessage);
        QFETCH(int, number);
        auto person = std::make_shared<PlainPersonRecord>();
        person->setCountText("3");
        if (nullValue)
            person->setNullColumn("학번");
        else
            person->setColumn("학번", "2401");
        Composing::use(person);
        // The formula is built from the same field, so it matches one of the known forms and the
        // value is really asked for. An unmatched formula would fall back to the sample and never
        // reach the failure.
        const QString path = CompositionFixture::writeLines(
            world_->env.programFolder() + "/Cards/b.cdf", barcodeLayout(field, field + "+차수"));

        shared().CardFormPath = path;
        frmissue& form = frmissue::form();
        // The preview returns no error even in the null row, where it has shown a box.
        QVERIFY(!form.Card_Preview(shared().CardFormPath, Composing::record()));
        QCOMPARE(form.surface().Barcod1.caption, QString("1234567890"));
        QCOMPARE(world_->boxes.texts(),
                 previewMessage.isEmpty() ? QStringList() : QStringList{previewMessage});

        // The preview leaves no box in the missing-column row and one in the null row, so the
        // print is measured against this count.
        const int before = int(world_->boxes.shown().size());
        CardPageResult result;
        const QByteArray pdf =
            PrintJob::render(CompositionFixture::page(), [&](PrintJob::Pages& pages) {
                result = Composing::composition().composePage(
                    path, Composing::record(), {pages.painter(), pages.dotsPerInch()});
            });
        // The page's outcome comes back through the captured result, not through render, which
        // returns a non-empty PDF even for a stopped card. errorShown says that the user has
        // already been told.
        QVERIFY(result.error);
        QCOMPARE(result.error->number, number);
        QVERIFY(result.errorShown);
        QCOMPARE(world_->boxes.shown().size(), before + 1);
        QCOMPARE(world_->boxes.shown().last().text, printMessage);
        QCOMPARE(world_->boxes.shown().last().icon, MsgIcon::Critical);
        QVERIFY(!pdf.isEmpty());  // what the job must not submit
    }

    // Data that the symbology cannot hold: the preview tells which field's value, and shows
    // the barcode's back colour only; the printed card stops with the same message.
    void refusedDataIsTold_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("EAN-13, letters") << 13 << "학번만"
                                         << "AB12"
                                         << "바코드 EAN-13 형식에 담을 수 없는 값입니다: 학번 "
                                            "\"AB12\"\n확인후 작업하시기 바랍니다!";
        QTest::newRow("3 of 9, Hangul") << 3 << "학번만"
                                        << "홍길동"
                                        << "바코드 3 of 9 형식에 담을 수 없는 값입니다: 학번 "
                                           "\"홍길동\"\n확인후 작업하시기 바랍니다!";
        // The person's 2401 plays no part here, because the formula does not match. The message
        // therefore names the sample text instead of a field.
        QTest::newRow("the layout's sample")
            << 13 << "학번 +차수"
            << "2401"
            << "바코드 EAN-13 형식에 담을 수 없는 값입니다: 견본 문자열 \"SAMPLE\"\n"
               "확인후 작업하시기 바랍니다!";
    }
    void refusedDataIsTold() {
        QFETCH(int, symbology);
        QFETCH(QString, formula);
        QFETCH(QString, value);
        QFETCH(QString, message);
        auto person = std::make_shared<PlainPersonRecord>();
        person->setColumn("학번", value);
        Composing::use(person);
        QStringList lines = barcodeLayout("학번", formula, symbology);
        // A formula that matches none of the seven encodes the sample: one EAN-13 refuses.
        if (formula != u"학번만")
            lines[1].replace("#1234567890#", "#SAMPLE#");
        const QString path =
            CompositionFixture::writeLines(world_->env.programFolder() + "/Cards/b.cdf", lines);
        shared().CardFormPath = path;
        QVERIFY(!frmissue::form().Card_Preview(shared().CardFormPath, Composing::record()));
        QCOMPARE(world_->boxes.texts(), QStringList{message});
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);

        CardPageResult result;
        PrintJob::render(CompositionFixture::page(), [&](PrintJob::Pages& pages) {
            result = Composing::composition().composePage(path, Composing::record(),
                                                          {pages.painter(), pages.dotsPerInch()});
        });
        QVERIFY(result.error);
        QVERIFY(result.errorShown);
        // The first entry is the preview's box and the second the print's.
        QCOMPARE(world_->boxes.texts(), QStringList({message, message}));
    }

    // One clock for the desk's date and the card's date texts.
    void composedDateTextsReadTheClock() {
        Clock::set([] { return kMay7; });
        QCOMPARE(Clock::Today_Get(), QString("20260507"));
        CompositionFixture::setDataDesign();
        Composing::use(CompositionFixture::person());
        shared().CardFormPath = CompositionFixture::writeLines(
            world_->env.programFolder() + "/Cards/d.cdf",
            {"1#가로#N##",
             "VARIABLE#LABEL4#발급시간#0#200#1700#2700#300#NanumGothic#12#0#0#-2147483643#x"});
        QVERIFY(!frmissue::form().Card_Preview(shared().CardFormPath, Composing::record()));
        // Labels are numbered from 1 in the layout and from 0 on the surface, so LABEL4 is
        // Label[3].
        QCOMPARE(frmissue::form().surface().Label[3].shown, QString("08:05:03"));
        QCOMPARE(frmissue::form().members().DataText, QString("08:05:03"));
    }
};

QTEST_MAIN(TestComposerValues)
#include "tst_composervalues.moc"
