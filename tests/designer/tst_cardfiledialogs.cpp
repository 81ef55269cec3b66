/*
 * Tests the dialogs that open and delete card layouts, using real files in a temporary Cards
 * folder. A test picks a name in the dialog's list, presses a button or double-clicks, and then
 * checks the files, the list, the shared file names and the recorded message boxes. Opening a
 * layout brings up the designer; whileDesignerOpen() notes what it shows and closes it, so the
 * checks run afterwards on a copy. Message box answers must be queued before the click that asks
 * the question.
 */
#include <QtTest>

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "cardform/LayoutNames.h"
#include "designer/FrmCardEdit.h"
#include "designer/frmCardDelete.h"
#include "designer/frmNew.h"
#include "platform/Codepage.h"
#include "store/SharedState.h"
#include "support/DesignerMessages.h"
#include "support/DesignerWatch.h"
#include "support/TestEnv.h"

namespace {

const QString kFront = u"학생증.cdf"_qs;
const QString kBack = u"학생증뒤.cdf"_qs;

// Keeps the order of the list, so the comparisons cover sorting as well as content.
QStringList listed(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A two-sided landscape layout side with one text.
QByteArray layout(const QString& caption) {
    // Fields are separated by "#" and lines end in CRLF, in CP949. The caption is the last field
    // of LABEL2, which the designer holds at index 1 of its labels, and it is the only difference
    // between the front and back files.
    return Cp949::encode(u"2#가로#N##\r\nBACKGROUND#BACKGROUND#\r\n"_qs +
                         "STATIC#LABEL2#0#10#20#1200#200#F#10#0#0#16777215#" + caption + "\r\n");
}

// What the designer showed while it was open.
struct Opened {
    // Stays false when no designer comes up, which is how a test recognises a refused open.
    bool opened = false;
    QString caption;
    bool modal = false;
    QString backSideItem;
    bool backSideVisible = false;
    QString text;  // the caption of text 2
    QString designFilePath;
};

// Runs `action` and closes the designer that it opens, noting what it showed.
template <typename Action>
Opened whileDesignerOpen(Action action) {
    Opened seen;
    whileDesignerShown(action, [&](frmNew& designer) {
        // The values are copied while the designer is still there. They are assigned by position,
        // so their order must follow the members of Opened.
        seen = {true,
                designer.windowTitle(),
                designer.isModal(),
                designer.mnuBackSide->text(),
                designer.mnuBackSide->isVisible(),
                designer.designerSlots().Label[1].text.caption,
                shared().DesignFilePath};
    });
    return seen;
}

// Selects by exact name. A plain substring search for the front's name without its extension would
// also find the back.
void choose(QListWidget* list, const QString& name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

}  // namespace

// The open and delete dialogs on a Cards folder holding a front and a back layout.
class TestCardFileDialogs : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<TestEnv> env_;

  private slots:
    void init() {
        env_ = std::make_unique<TestEnv>();
        env_->writeFile("Cards/" + kFront, layout(u"앞"_qs));
        env_->writeFile("Cards/" + kBack, layout(u"뒤"_qs));
        // The extension in capitals must still be listed, while note.txt below must be left out.
        // The contents of these two files are never opened as layouts here.
        env_->writeFile("Cards/A.CDF", "3");
        env_->writeFile("Cards/note.txt", "4");
    }
    void cleanup() {
        // One test leaves a designer open, and it must not reach the next test. Where there is
        // none, deleting a null pointer does nothing.
        delete frmNew::current();
        env_.reset();
    }

    void noCardsFolder() {
        // A missing folder counts as an empty one: no names, no entries, and the dialog can still
        // be constructed.
        QVERIFY(QDir(env_->programFolder() + "/Cards").removeRecursively());
        QVERIFY(LayoutNames::files().isEmpty());
        frmCardDelete dialog;
        QCOMPARE(dialog.FileDelCardList->count(), 0);
    }

    // Opening shows the chosen side in the designer, modal, as "카드 디자인 수정"; a back side
    // offers the switch to the front.
    void openShowsTheLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sideItem");
        QTest::newRow("front") << kFront << false << u"앞"_qs << u"뒷면 디자인"_qs;
        QTest::newRow("back") << kBack << false << u"뒤"_qs << u"앞면 디자인"_qs;
        QTest::newRow("double-click") << kBack << true << u"뒤"_qs << u"앞면 디자인"_qs;
    }
    void openShowsTheLayout() {
        QFETCH(QString, name);
        QFETCH(bool, doubleClick);
        QFETCH(QString, text);
        QFETCH(QString, sideItem);
        BoxScript boxes;
        FrmCardEdit dialog;
        QCOMPARE(dialog.windowTitle(), u"카드 디자인 수정"_qs);
        // The list shows three of the four files, with A.CDF included despite its capitals.
        QCOMPARE(listed(dialog.FileCardList), (QStringList{"A.CDF", kFront, kBack}));
        choose(dialog.FileCardList, name);
        dialog.show();
        const Opened seen = whileDesignerOpen([&] {
            if (doubleClick) {
                QListWidgetItem* item = dialog.FileCardList->currentItem();
                // The rectangle is in viewport coordinates, so the mouse events go to the viewport
                // and not to the list widget itself.
                const QRect box = dialog.FileCardList->visualItemRect(item);
                // An item view takes a double-click after a first click's press and release.
                QTest::mouseClick(dialog.FileCardList->viewport(), Qt::LeftButton, {},
                                  box.center());
                QTest::mouseDClick(dialog.FileCardList->viewport(), Qt::LeftButton, {},
                                   box.center());
            } else {
                dialog.SSComOk->click();
            }
        });
        QVERIFY(seen.opened);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(seen.caption, u"카드 디자인 수정"_qs);
        QVERIFY(seen.modal);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.backSideItem, sideItem);
        QVERIFY(seen.backSideVisible);  // the head line's "2"
        // This path was noted while the designer was open; the two shared names below are read
        // after it closed and still hold the chosen file.
        QCOMPARE(seen.designFilePath, LayoutNames::pathOf(name));
        QCOMPARE(shared().CardFileName, name);
        QCOMPARE(shared().CardFormPath, LayoutNames::pathOf(name));
        QVERIFY(boxes.shown().isEmpty());
    }

    void openWithNothingSelected() {
        BoxScript boxes;
        FrmCardEdit dialog;
        dialog.show();
        // With nothing selected the dialog closes all the same, but one critical message takes the
        // place of the designer and the shared file name stays empty.
        const Opened seen = whileDesignerOpen([&] { dialog.SSComOk->click(); });
        QVERIFY(!seen.opened);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(frmNew::current(), nullptr);
        QCOMPARE(boxes.texts(),
                 QStringList{u"파일이 선택되지 않았거나 해당 경로에 파일이 없습니다.\n"
                             u"확인후 작업바랍니다."_qs});
        QCOMPARE(boxes.shown()[0].icon, MsgIcon::Critical);
        QVERIFY(shared().CardFileName.isEmpty());
    }

    // A designer left open by a side switch keeps its layout: the open is refused.
    void openWhileTheDesignerIsOpen() {
        BoxScript boxes;
        shared().CardFileName = kFront;
        // The designer is created without reading any file, so its labels start empty and the last
        // check can tell whether a layout was loaded into it.
        frmNew* open = frmNew::load();
        FrmCardEdit dialog;
        choose(dialog.FileCardList, kBack);
        dialog.SSComOk->click();
        QCOMPARE(boxes.texts(), QStringList{DesignerMessages::DesignerOpen});
        QCOMPARE(frmNew::current(), open);
        QCOMPARE(shared().CardFileName, kFront);
        // Opening the back would have put its caption into this label.
        QVERIFY(open->designerSlots().Label[1].text.caption.isEmpty());
    }

    void dialogLooks() {
        frmCardDelete dialog;
        QCOMPARE(dialog.windowTitle(), u"카드 디자인 삭제"_qs);
        QCOMPARE(dialog.SSComCapture->text(), u"삭  제"_qs);
        QCOMPARE(dialog.SSComCancel->text(), u"닫  기"_qs);
        QCOMPARE(dialog.size(), QSize(296, 273));
    }

    // Yes deletes the chosen side and keeps the other; No keeps the file. The list shows
    // what is left and the dialog stays open.
    void deleteAsks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // The front's base name is also the beginning of the back's, so these two rows show that
        // deletion goes by the whole file name and never takes the other side along.
        QTest::newRow("yes: the front goes, the back stays")
            << kFront << int(MsgAnswer::Yes) << QStringList{"A.CDF", kBack};
        QTest::newRow("yes: the back goes, the front stays")
            << kBack << int(MsgAnswer::Yes) << QStringList{"A.CDF", kFront};
        QTest::newRow("no keeps the file")
            << kBack << int(MsgAnswer::No) << QStringList{"A.CDF", kFront, kBack};
    }
    void deleteAsks() {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        BoxScript boxes;
        // Queued before the click, because the question is asked while the click is being handled.
        boxes.answer(MsgAnswer(answer));
        frmCardDelete dialog;
        dialog.show();
        choose(dialog.FileDelCardList, name);
        dialog.SSComCapture->click();
        QCOMPARE(boxes.shown().size(), 1);
        const ShownBox& question = boxes.shown()[0];
        QCOMPARE(question.title, u"카드폼 파일삭제"_qs);
        QCOMPARE(question.text, u"삭제하면 파일이 복구되지 않습니다\n삭제 하시겠습니까 ?"_qs);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        // The folder and the list are checked separately: the first shows what happened on disk,
        // the second that the dialog read it again.
        QCOMPARE(LayoutNames::files(), left);
        QCOMPARE(listed(dialog.FileDelCardList), left);
        QVERIFY(dialog.isVisible());
    }

    void nothingSelected() {
        BoxScript boxes;
        frmCardDelete dialog;
        // No answer is queued, since this message only informs. All three layouts must still be
        // there afterwards.
        dialog.SSComCapture->click();
        QCOMPARE(boxes.texts(), QStringList{DesignerMessages::NothingSelected});
        QCOMPARE(LayoutNames::files().size(), 3);
    }

    // A file gone since the list was shown cannot be deleted: told, and the list catches up.
    void fileThatCannotBeDeleted() {
        BoxScript boxes;
        boxes.answer(MsgAnswer::Yes);
        frmCardDelete dialog;
        choose(dialog.FileDelCardList, kFront);
        // The file is removed after it was selected, so the list still offers a name that no
        // longer exists on disk.
        QVERIFY(QFile::remove(LayoutNames::pathOf(kFront)));
        dialog.SSComCapture->click();
        // The question comes first and the failure second, hence index 1 in the checks below.
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[1].icon, MsgIcon::Critical);
        QVERIFY(boxes.texts()[1].startsWith(u"파일을 삭제하지 못했습니다.\n53"_qs));
        // The list is read again even though the deletion failed, so the vanished name disappears
        // from it.
        QCOMPARE(listed(dialog.FileDelCardList), (QStringList{"A.CDF", kBack}));
    }
};

QTEST_MAIN(TestCardFileDialogs)
#include "tst_cardfiledialogs.moc"
