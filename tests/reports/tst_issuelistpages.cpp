/*
 * Checks the geometry and text of the printed issue list, then the preview window built on the
 * same pages. The page tests render single pages to PDF, turn them into a picture or extract their
 * text, and measure in millimetres. The preview tests need no real queue, since FakePrinters
 * supplies the installed printers. They click the window's buttons, type into its page box and
 * compare the page, zoom and label that result.
 */
#include <QtTest>

#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>

#include "reports/FrmPreView.h"
#include "reports/IssueListPages.h"
#include "reports/IssueListPrint.h"
#include "support/FakePrinters.h"
#include "support/ListPrintout.h"

namespace {

// Qt reads no picture above 128 MB: a page at 300 dots per inch stays well below.
constexpr int Dpi = 300;

// Builds a sheet whose text is computed from the row, so any row count costs nothing. Rows count
// from zero but print from one: row 51, the first on page two, reads 52. The widths are relative
// shares, not millimetres.
ListSheet sheetOf(int rows, QList<double> widths = {1000, 3000}) {
    ListSheet sheet;
    for (int c = 0; c < widths.size(); ++c)
        sheet.titles << (c == 0 ? QStringLiteral("순번") : QStringLiteral("성명%1").arg(c));
    sheet.widths = widths;
    sheet.rowCount = rows;
    sheet.text = [](int row, int column) {
        return column == 0 ? QString::number(row + 1) : QStringLiteral("이름%1").arg(row + 1);
    };
    return sheet;
}

double mmOf(int pixels) {
    return pixels * 25.4 / Dpi;
}

// The lowest pixel row of the page across which a line runs the table's whole width.
int lowestTableLine(const QImage& page) {
    // The scan runs from 11 to 196 mm, one millimetre inside the edges of a table that starts at
    // 10 mm and is 187 mm wide, so a slight shift of the edges does not matter.
    const int left = qRound(11 / 25.4 * Dpi);
    const int right = qRound(196 / 25.4 * Dpi);
    // Going upwards makes the first hit the lowest line. The footer below the table is passed over
    // because its glyphs never darken nine tenths of the width, here more than 1966 of 2185
    // pixels.
    for (int y = page.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        int dark = 0;
        for (int x = left; x < right; ++x)
            dark += qGray(line[x]) < 160 ? 1 : 0;
        if (dark > (right - left) * 9 / 10)
            return y;
    }
    return -1;
}

}  // namespace

// The pages of the printed issue list, and the preview that shows them.
class TestIssueListPages : public QObject {
    Q_OBJECT
  private slots:
    // A page holds 51 rows, so 52 rows spill onto a second page and 103, two full pages and one
    // row, need a third. No rows give no page at all.
    void pageCounts_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("51") << 51 << 1;
        QTest::newRow("52") << 52 << 2;
        QTest::newRow("103") << 103 << 3;
    }
    void pageCounts() {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QCOMPARE(IssueListPages(u"t"_qs, sheetOf(rows)).pageCount(), pages);
    }

    // Each column gets its share of 187 mm: 1000 of 4000 gives 46.75 and 3000 gives 140.25. The
    // fractional widths are summed with a tolerance, as their shares need not add up exactly in
    // floating point.
    void widthsAreSharesOfTheTable() {
        const IssueListPages pages(u"t"_qs, sheetOf(1));
        QCOMPARE(pages.columnWidths(), (QList<double>{46.75, 140.25}));
        const IssueListPages three(u"t"_qs, sheetOf(1, {739.8, 1331.64, 739.8}));
        double total = 0;
        for (double w : three.columnWidths())
            total += w;
        QVERIFY(qAbs(total - 187) < 1e-9);
    }

    // The page's last row ends at 270 mm on a full page, 5 mm below the titles for one row.
    void lastRowEnds_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("bottom");  // mm
        QTest::addColumn<QString>("footer");
        QTest::newRow("51 rows") << 51 << 0 << 270.0 << "현재 1페이지 / 총 1페이지";
        QTest::newRow("52 rows, first page") << 52 << 0 << 270.0 << "현재 1페이지 / 총 2페이지";
        QTest::newRow("52 rows, second page") << 52 << 1 << 20.0 << "현재 2페이지 / 총 2페이지";
        QTest::newRow("no rows") << 0 << 0 << 15.0 << "";
    }
    void lastRowEnds() {
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(double, bottom);
        QFETCH(QString, footer);
        const IssueListPages pages(u"발 급 리 스 트"_qs, sheetOf(rows));
        const QByteArray pdf = IssueListPrint::pagePdf(pages, page);
        QCOMPARE(PdfPages::pageCount(pdf), 1);
        const QImage picture = PdfPages::rasterise(pdf, Dpi);
        QVERIFY(!picture.isNull());
        const double found = mmOf(lowestTableLine(picture));
        // At 300 dots per inch 0.2 mm is a little over two pixels, enough for rounding and line
        // thickness but far less than a 5 mm row.
        QVERIFY2(qAbs(found - bottom) < 0.2, qPrintable(QString::number(found)));

        const QString text = ListPrintout::text(pdf);
        QVERIFY2(text.startsWith(u"발 급 리 스 트 순번 성명1"_qs), qPrintable(text));
        const auto title = ListPrintout::boxOf(pdf, u"발 급"_qs);
        QVERIFY(title);
        QVERIFY(qAbs(title->left() - 10) < 0.5);
        QVERIFY(qAbs(title->top() - 5) < 1);
        const auto current = ListPrintout::boxOf(pdf, u"현재"_qs);
        if (footer.isEmpty()) {
            QVERIFY(!current);
            return;
        }
        QVERIFY2(text.endsWith(footer), qPrintable(text));
        QVERIFY(current);
        QVERIFY(qAbs(current->left() - 75) < 0.5);
        QVERIFY2(qAbs(current->top() - 279) < 1, qPrintable(QString::number(current->top())));
    }

    // A text that does not fit shrinks in steps of half a point, not below 2.25 points, and
    // is printed whole.
    void textFit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");  // of the column, mm
        QTest::addColumn<bool>("smallest");
        QTest::newRow("fits") << "홍길동" << 40.0 << false;
        QTest::newRow("shrinks") << "가나다라마바사아자차카타파하" << 30.0 << false;
        QTest::newRow("never below 2.25") << QString(60, u'가') << 10.0 << true;
    }
    void textFit() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, smallest);
        // The two widths add up to 187, the table's own width, so the first column is exactly
        // `width` millimetres wide.
        ListSheet sheet = sheetOf(1, {width, 187 - width});
        const IssueListPages pages(u"t"_qs, sheet);
        QImage device(100, 100, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(Dpi / 0.0254));
        device.setDotsPerMeterY(qRound(Dpi / 0.0254));
        QPainter painter(&device);
        QFont font(QStringLiteral("돋움체"));
        font.setPointSizeF(9);
        painter.setFont(font);
        // The widths measured below depend on the font that really gets used, so the test first
        // makes sure which family the requested name resolves to.
        QCOMPARE(QFontInfo(painter.font()).family(), u"NanumGothicCoding"_qs);
        pages.Text_Fit(painter, text, 0);
        const double size = painter.font().pointSizeF();
        // Steps of half a point from 9 reach 2.5 and would then pass the floor, so 2.25 is the one
        // size allowed off the grid.
        QVERIFY2(std::fmod(9 - size, 0.5) == 0 || size == 2.25, qPrintable(QString::number(size)));
        // A text counts as fitting only with room for one more full-width character. If every
        // glyph is one em wide, 14 characters need 15 ems: 31.75 mm at 6 points but about 29.1 at
        // 5.5, so a 30 mm column takes 5.5.
        const auto needed = [&](double points) {
            QFont f = font;
            f.setPointSizeF(points);
            const QFontMetricsF metrics(f, &device);
            return (metrics.horizontalAdvance(text) + metrics.horizontalAdvance(u"가"_qs)) * 25.4 /
                   Dpi;
        };
        if (smallest) {
            QCOMPARE(size, 2.25);
            QVERIFY(needed(size) > width);
        } else {
            // The chosen size must fit and the next larger one must not, which proves the
            // shrinking stopped at the first size that fits.
            QVERIFY(needed(size) <= width);
            if (size < 9)
                QVERIFY(needed(size + 0.5) > width);
        }
        painter.end();

        // Printed whole, even where it runs past its cell.
        sheet.text = [text](int, int column) { return column == 0 ? text : u"x"_qs; };
        const QByteArray pdf = IssueListPrint::pagePdf(IssueListPages(u"t"_qs, sheet), 0);
        // Spaces are dropped before comparing, so gaps in the extracted text do not count as
        // missing characters.
        QVERIFY(ListPrintout::text(pdf).remove(u' ').contains(text));
    }

    void preview() {
        FakePrinters printers;
        printers.add(u"LIST"_qs, {QPageSize(QPageSize::A4)});
        FrmPreView window(sheetOf(103));
        QCOMPARE(window.windowTitle(), u"문서 미리보기"_qs);
        window.show();
        QCOMPARE(window.CboPaper->currentText(), u"100%"_qs);
        QCOMPARE(window.PbBg->zoomFactor(), 1.0);
        QCOMPARE(window.PbBg->viewMode(), QPrintPreviewWidget::SinglePageView);
        // The widget holds just the page on show, hence 1 here, while the label's total of 003
        // covers the whole list.
        QCOMPARE(window.PbBg->pageCount(), 1);
        QCOMPARE(window.pages()->title(), u"발 급 리 스 트"_qs);
        QCOMPARE(window.Txt->text(), u"001"_qs);
        QCOMPARE(window.Lbl->text(), u"페이지          / 003"_qs);
        const QStringList tips{"인쇄하기",          "인쇄설정",          "",
                               "이전 페이지",       "다음 페이지",       "",
                               "미리보기 화면축소", "미리보기 화면확대", "닫기"};
        // Indexes 2 and 5 are left out; their empty entries in the list only keep the other tips
        // at their button's index.
        for (int i : {0, 1, 3, 4, 6, 7, 8})
            QCOMPARE(window.cmd(i)->toolTip(), tips.at(i));

        // The page box.
        const QList<std::pair<QString, int>> typed{{"2", 1},   {"0", 0}, {"3", 2},
                                                   {"999", 0}, {"2", 1}, {"abc", 0}};
        // Typed numbers start at one, currentPage() at zero. Anything out of range or not a number
        // leads to the first page, and each such entry follows a move to another page, so ignoring
        // the input would fail. The box is rewritten with three digits.
        for (const auto& [text, page] : typed) {
            window.Txt->setText(text);
            QTest::keyClick(window.Txt, Qt::Key_Return);
            QCOMPARE(window.currentPage(), page);
            QCOMPARE(window.Txt->text(), u"%1"_qs.arg(page + 1, 3, 10, QLatin1Char('0')));
        }

        // Next and previous stop at the ends.
        window.cmd(3)->click();
        QCOMPARE(window.currentPage(), 0);
        // The repeated 2 is the click on the last page, which must stay there.
        for (int page : {1, 2, 2}) {
            window.cmd(4)->click();
            QCOMPARE(window.currentPage(), page);
        }
        QCOMPARE(window.Txt->text(), u"003"_qs);

        // A zoom change shows the first page.
        window.cmd(6)->click();
        QCOMPARE(window.CboPaper->currentText(), u"75%"_qs);
        QCOMPARE(window.PbBg->zoomFactor(), 0.75);
        QCOMPARE(window.currentPage(), 0);
        QCOMPARE(window.Txt->text(), u"001"_qs);
        // Two clicks already go from 75% to 25%; the rest show that the zoom stops there. The
        // eight clicks back likewise overshoot 200%.
        for (int i = 0; i < 5; ++i)
            window.cmd(6)->click();
        QCOMPARE(window.CboPaper->currentText(), u"25%"_qs);
        for (int i = 0; i < 8; ++i)
            window.cmd(7)->click();
        QCOMPARE(window.CboPaper->currentText(), u"200%"_qs);
        QCOMPARE(window.PbBg->zoomFactor(), 2.0);
        window.CboPaper->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt keeps for the user's
        // choice, so the test emits it.
        emit window.CboPaper->activated(1);
        QCOMPARE(window.PbBg->zoomFactor(), 1.5);

        window.cmd(8)->click();
        QVERIFY(window.closedByButton());
        QVERIFY(!window.isVisible());
    }

    void previewOfNoRows() {
        FakePrinters printers;
        printers.add(u"LIST"_qs, {QPageSize(QPageSize::A4)});
        FrmPreView window(sheetOf(0));
        window.show();
        QCOMPARE(window.pages()->pageCount(), 0);
        QCOMPARE(window.Txt->text(), u"000"_qs);
        QCOMPARE(window.Lbl->text(), u"페이지          / 000"_qs);
        // With no pages 5 is out of range and is treated like 999 above: the box shows 001, not
        // its initial 000.
        window.Txt->setText(u"5"_qs);
        QTest::keyClick(window.Txt, Qt::Key_Return);
        QCOMPARE(window.Txt->text(), u"001"_qs);
        window.close();
        QVERIFY(!window.closedByButton());
    }

    // Without a printer pages() is null, unlike a list without rows, where it exists and counts
    // zero. Callers must tell the two apart before using it.
    void noPrinterNoPages() {
        FakePrinters printers;
        FrmPreView window(sheetOf(10));
        window.show();
        QVERIFY(!window.pages());
        QCOMPARE(window.PbBg->pageCount(), 0);
        QVERIFY(!window.LsvPrn(u"발 급 리 스 트"_qs, sheetOf(10)));
        QVERIFY(window.printerForRun().isEmpty());
    }
};

QTEST_MAIN(TestIssueListPages)
#include "tst_issuelistpages.moc"
