#include <QtTest>

#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "reports/FrmPreView.h"
#include "shell/FrmUnivName.h"
#include "support/FakePrinters.h"

// Windows on a laptop's screen of 1366 x 768, frames included.
class TestScreenFit : public QObject {
    Q_OBJECT

    static ListSheet sheet() {
        ListSheet sheet;
        sheet.titles = {QStringLiteral("순번"), QStringLiteral("성명")};
        sheet.widths = {1000, 3000};
        sheet.rowCount = 10;
        sheet.text = [](int row, int) { return QString::number(row + 1); };
        return sheet;
    }

  private slots:
    // The list preview is taller than the screen's area: the window fits it, and its
    // controls, still at their places, scroll into sight.
    void previewFitsTheScreen() {
        FakePrinters printers;
        printers.add(u"LIST"_qs, {QPageSize(QPageSize::A4)});
        FrmPreView window(sheet());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect area = window.screen()->availableGeometry();
        QCOMPARE(area.size(), QSize(1366, 768));
        QVERIFY(window.frameGeometry().height() <= area.height());
        QVERIFY(window.frameGeometry().width() <= area.width());
        auto* scroll = window.findChild<QScrollArea*>();
        QVERIFY(scroll);
        QCOMPARE(scroll->widget()->size(), QSize(12165 / 15, 11400 / 15));
        QVERIFY(scroll->widget()->isAncestorOf(window.PbBg));
        QCOMPARE(window.PbBg->geometry().bottom() + 1, 1080 / 15 + 11400 / 15 - 1535 / 15);
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Scrolled down, the window's lower edge comes into sight.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QPoint lowerEdge =
            scroll->widget()->mapTo(scroll->viewport(), QPoint(0, scroll->widget()->height() - 1));
        QVERIFY(scroll->viewport()->rect().contains(lowerEdge));
        window.cmd(8)->click();
        QVERIFY(window.closedByButton());
    }

    // A window that fits stays as it is.
    void fittingWindowUnchanged() {
        FrmUnivName dialog;
        dialog.show();
        QCOMPARE(dialog.size(), QSize(3375 / 15, 1815 / 15));
        QVERIFY(!dialog.findChild<QScrollArea*>());
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            QByteArray("offscreen:configfile=") + TEST_SOURCE_DIR "/shell/laptop-screen.json");
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
