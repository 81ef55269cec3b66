#include <QtTest>

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "designer/CardLayoutFiles.h"
#include "designer/frmCardDelete.h"
#include "support/TestEnv.h"

namespace {

const QString kFront = u"학생증.cdf"_qs;
const QString kBack = u"학생증뒤.cdf"_qs;

QStringList listed(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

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
        env_->writeFile("Cards/" + kFront, "1");
        env_->writeFile("Cards/" + kBack, "2");
        env_->writeFile("Cards/A.CDF", "3");
        env_->writeFile("Cards/note.txt", "4");
    }
    void cleanup() { env_.reset(); }

    void layoutFiles() {
        QCOMPARE(CardLayoutFiles::names(), (QStringList{"A.CDF", kFront, kBack}));
        QVERIFY(CardLayoutFiles::isBackSide(kBack + "  "));
        QVERIFY(!CardLayoutFiles::isBackSide(kFront));
        QCOMPARE(CardLayoutFiles::pathOf(kFront), env_->programFolder() + "/Cards/" + kFront);
    }

    void noCardsFolder() {
        QVERIFY(QDir(env_->programFolder() + "/Cards").removeRecursively());
        QVERIFY(CardLayoutFiles::names().isEmpty());
        frmCardDelete dialog;
        QCOMPARE(dialog.FileDelCardList->count(), 0);
    }

    void dialogLooks() {
        frmCardDelete dialog;
        QCOMPARE(dialog.windowTitle(), u"카드 디자인 삭제"_qs);
        QCOMPARE(dialog.SSComCapture->text(), u"삭  제"_qs);
        QCOMPARE(dialog.SSComCancel->text(), u"닫  기"_qs);
        QCOMPARE(dialog.size(), QSize(296, 273));
    }

    // Deleting the front keeps the back; the list shows what is left, the dialog stays.
    void deleteAsksAndKeepsTheOtherSide() {
        BoxScript boxes;
        boxes.answer(MsgAnswer::Yes);
        frmCardDelete dialog;
        choose(dialog.FileDelCardList, kFront);
        dialog.SSComCapture->click();
        QCOMPARE(boxes.shown().size(), 1);
        const ShownBox& question = boxes.shown()[0];
        QCOMPARE(question.title, u"카드폼 파일삭제"_qs);
        QCOMPARE(question.text, u"삭제하면 파일이 복구되지 않습니다\n삭제 하시겠습니까 ?"_qs);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QVERIFY(!env_->exists("Cards/" + kFront));
        QVERIFY(env_->exists("Cards/" + kBack));
        QCOMPARE(listed(dialog.FileDelCardList), (QStringList{"A.CDF", kBack}));
    }

    void noKeepsTheFile() {
        BoxScript boxes;
        boxes.answer(MsgAnswer::No);
        frmCardDelete dialog;
        choose(dialog.FileDelCardList, kBack);
        dialog.SSComCapture->click();
        QVERIFY(env_->exists("Cards/" + kBack));
        QCOMPARE(listed(dialog.FileDelCardList), (QStringList{"A.CDF", kFront, kBack}));
    }

    void nothingSelected() {
        BoxScript boxes;
        frmCardDelete dialog;
        dialog.SSComCapture->click();
        QCOMPARE(boxes.texts(), QStringList{frmCardDelete::nothingSelectedMessage()});
        QCOMPARE(CardLayoutFiles::names().size(), 3);
    }

    // A file gone since the list was shown cannot be deleted: told, and the list catches up.
    void fileThatCannotBeDeleted() {
        BoxScript boxes;
        boxes.answer(MsgAnswer::Yes);
        frmCardDelete dialog;
        choose(dialog.FileDelCardList, kFront);
        QVERIFY(QFile::remove(CardLayoutFiles::pathOf(kFront)));
        dialog.SSComCapture->click();
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[1].icon, MsgIcon::Critical);
        QVERIFY(boxes.texts()[1].startsWith(u"파일을 삭제하지 못했습니다.\n53"_qs));
        QCOMPARE(listed(dialog.FileDelCardList), (QStringList{"A.CDF", kBack}));
    }
};

QTEST_MAIN(TestCardFileDialogs)
#include "tst_cardfiledialogs.moc"
