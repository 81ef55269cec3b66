/*
 * Checks the print offset dialog together with the reader that print jobs use; the two meet only
 * in one small file of fixed-width fields. Each test gets a fresh ScriptedEnv holding the program
 * folder and the recorded message boxes. A test that needs an existing file writes it before
 * constructing the dialog, because the boxes are filled during construction. Results are then read
 * from the raw bytes, from a second dialog or from PrinterOffsetFile.
 */
#include <QtTest>

#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "cardprint/FrmPrtSet.h"
#include "cardprint/PrinterOffset.h"
#include "platform/Codepage.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

namespace {

const QString kFile = QString::fromLatin1(PrinterOffset::FileName);

}  // namespace

// The print offset dialog and PrtSet.cfg: two 10-byte fields, written only from two boxes
// that hold more than blanks, read back trimmed; print jobs take their leading numbers.
class TestFrmPrtSet : public QObject {
    Q_OBJECT

    std::optional<ScriptedEnv> world_;

    // Returns the raw bytes, so the padding of each field is compared too. It needs the world that
    // init() builds.
    QByteArray stored() const { return world_->env.readFile(kFile); }

  private slots:
    void init() { world_.emplace(); }
    void cleanup() { world_.reset(); }

    void opensEmptyWithoutAFile() {
        FrmPrtSet dialog;
        QCOMPARE(dialog.windowTitle(), u"프린터 위치 조정"_qs);
        QCOMPARE(dialog.size(), QSize(249, 161));
        QCOMPARE(dialog.txtXPos->text(), QString());
        QCOMPARE(dialog.txtYPos->text(), QString());
        QCOMPARE(dialog.txtXPos->maxLength(), 50);
        QCOMPARE(dialog.SSComOk->text(), u"확   인"_qs);
        QCOMPARE(dialog.SSComCancel->text(), u"닫  기"_qs);
        QVERIFY(world_->boxes.shown().isEmpty());
    }

    // What 확인 stores, byte for byte, and what the dialog shows when opened again.
    void storesTrimmedFields_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shownX");
        QTest::addColumn<QString>("shownY");
        // " 12 " is trimmed to "12" and padded with eight blanks, and "-3" gets eight as well,
        // which makes 20 bytes in all.
        QTest::newRow("blanks around, negative")
            << " 12 "
            << "-3" << QByteArray("12        -3        ") << "12"
            << "-3";
        // The first value is cut to ten characters and fills its field, so nothing separates it
        // from "abc". The fields are told apart by position alone.
        QTest::newRow("12 characters")
            << "123456789012"
            << "abc" << QByteArray("1234567890abc       ") << "1234567890"
            << "abc";
        // A Hangul syllable takes two bytes in CP949. "a" and four syllables make 9 bytes and the
        // fifth would end at byte 11, so it is dropped whole and one blank fills byte 10.
        QTest::newRow("cut at a character boundary")
            << "a가나다라마"
            << "0" << Cp949::encode(u"a가나다라"_qs) + " " + "0         "
            << "a가나다라"
            << "0";
    }
    void storesTrimmedFields() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shownX);
        QFETCH(QString, shownY);
        {
            // This dialog is destroyed at the end of the block, so the values in the second one
            // can only have come from the file.
            FrmPrtSet dialog;
            dialog.show();
            dialog.txtXPos->setText(x);
            dialog.txtYPos->setText(y);
            dialog.SSComOk->click();
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(stored(), bytes);
        FrmPrtSet again;
        QCOMPARE(again.txtXPos->text(), shownX);
        QCOMPARE(again.txtYPos->text(), shownY);
        QVERIFY(world_->boxes.shown().isEmpty());
    }

    void blankBoxWritesNothing_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        // One blank box is enough to hold back both values; the valid "5" in the other box is not
        // stored alone.
        QTest::newRow("X empty") << ""
                                 << "5";
        QTest::newRow("Y blanks") << "5"
                                  << "   ";
        QTest::newRow("both empty") << ""
                                    << "";
    }
    void blankBoxWritesNothing() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        FrmPrtSet dialog;
        dialog.show();
        dialog.txtXPos->setText(x);
        dialog.txtYPos->setText(y);
        dialog.SSComOk->click();
        QVERIFY(dialog.isVisible());
        // The environment starts without the file, so its absence proves that the click wrote
        // nothing at all, not even blank fields.
        QVERIFY(!world_->env.exists(kFile));
        QVERIFY(world_->boxes.shown().isEmpty());
    }

    void closingWritesNothing_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("닫기") << false;
        QTest::newRow("title bar") << true;
    }
    void closingWritesNothing() {
        QFETCH(bool, titleBar);
        // The stored 7 and 8 differ from the 100 and 200 typed below, so a write on closing would
        // show in the bytes.
        world_->env.writeFile(kFile, "7         8         ");
        FrmPrtSet dialog;
        dialog.show();
        dialog.txtXPos->setText("100");
        dialog.txtYPos->setText("200");
        if (titleBar)
            dialog.close();
        else
            dialog.SSComCancel->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(stored(), QByteArray("7         8         "));
    }

    // The file is replaced whole or not at all; the dialog stays open with the typed values.
    void failedWriteKeepsFileAndDialog() {
        world_->env.writeFile(kFile, "7         8         ");
        FrmPrtSet dialog;
        dialog.show();
        dialog.txtXPos->setText("100");
        dialog.txtYPos->setText("-50");
        {
            // The failure is limited to this block: it covers the click, and the checks afterwards
            // read the file under normal conditions.
            WriteFailure failing;
            dialog.SSComOk->click();
        }
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.txtXPos->text(), u"100"_qs);
        QCOMPARE(world_->boxes.shown().size(), 1);
        QCOMPARE(stored(), QByteArray("7         8         "));
    }

    void unreadableFileShowsItsError() {
        // A folder with the file's name makes the path exist while it cannot be read as a file.
        // Unlike removed permissions, this also works for a privileged user.
        QVERIFY(QDir().mkpath(world_->env.programFolder() + "/" + kFile));
        FrmPrtSet dialog;
        QCOMPARE(dialog.txtXPos->text(), QString());
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY2(world_->boxes.texts().first().contains("      "),
                 qPrintable(world_->boxes.texts().first()));
        // A print job still gets a usable offset of 0 when the file cannot be read.
        QCOMPARE(PrinterOffsetFile::offsets().x, 0.0);
    }

    // The print jobs' reading: each field's leading number.
    void jobOffsets_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // A null array stands for no file at all; an empty but non-null one would create an empty
        // file instead.
        QTest::newRow("no file") << QByteArray() << 0.0 << 0.0;
        QTest::newRow("numbers") << QByteArray("12        -3        ") << 12.0 << -3.0;
        QTest::newRow("not a number") << QByteArray("abc       100       ") << 0.0 << 100.0;
        // Reading stops at the first character that cannot continue the number, so "1.5mm" gives
        // 1.5 and "-50x" gives -50.
        QTest::newRow("leading number") << QByteArray("1.5mm     -50x      ") << 1.5 << -50.0;
        // Two bytes hold only part of the X field; it still reads as 40, and the absent Y field
        // counts as 0.
        QTest::newRow("short file") << QByteArray("40") << 40.0 << 0.0;
        // The literal is split because digits directly after \0 would join its octal escape. The
        // explicit length keeps the array from ending at the first NUL. NULs ahead of the digits
        // do not stop a field from being read.
        QTest::newRow("NUL characters") << QByteArray(
                                               "\0\0"
                                               "30      \0"
                                               "9         ",
                                               20)
                                        << 30.0 << 9.0;
    }
    void jobOffsets() {
        QFETCH(QByteArray, file);
        QFETCH(double, x);
        QFETCH(double, y);
        if (!file.isNull())
            world_->env.writeFile(kFile, file);
        const PrintOffsets offsets = PrinterOffsetFile::offsets();
        QCOMPARE(offsets.x, x);
        QCOMPARE(offsets.y, y);
        QVERIFY(world_->boxes.shown().isEmpty());
    }
};

QTEST_MAIN(TestFrmPrtSet)
#include "tst_frmprtset.moc"
