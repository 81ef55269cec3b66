/*
 * Measures each column of a grid against its header and then against every cell, and fails the
 * test at the first one that is too narrow. A failed check returns from this function only, so the
 * caller goes on unless it looks at the test's state.
 */
#include "support/GridChecks.h"

#include <QtTest>

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

void verifyWholeTexts(const QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    QVERIFY(model);
    const QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        // The header's letters, without its padding blanks, inside its margins.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // Letters 40 pixels wide with a margin of 4 need 48; a section of exactly 48 passes.
        const int headerNeeds =
            QFontMetrics(header->font()).horizontalAdvance(title.trimmed()) + 2 * margin;
        QVERIFY2(header->sectionSize(c) >= headerNeeds,
                 qPrintable(QStringLiteral("header %1 cut").arg(title)));
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            // A delegate takes fonts and metrics from the option, so these have to be the grid's
            // own for the width to match what is painted.
            QStyleOptionViewItem option;
            option.initFrom(grid);
            option.font = grid->font();
            option.fontMetrics = QFontMetrics(grid->font());
            const int needs = grid->itemDelegateForIndex(index)->sizeHint(option, index).width();
            // The hint includes the delegate's own margins, so none are added here as for the
            // header.
            QVERIFY2(grid->columnWidth(c) >= needs,
                     qPrintable(QStringLiteral("cell %1,%2 \"%3\" needs %4, has %5")
                                    .arg(r)
                                    .arg(c)
                                    .arg(index.data().toString())
                                    .arg(needs)
                                    .arg(grid->columnWidth(c))));
        }
    }
}
