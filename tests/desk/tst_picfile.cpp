/*
 * Checks how the desk turns the photo name rule, the photo type and the shown person into a photo
 * file name. The table-driven test writes the settings, opens a desk on a world with one person,
 * shows that person, edits one box and then calls PicFile_Get, comparing both the name and the
 * messages shown. The other tests cover when the person's Auto_ID may be used: not while a new
 * record is entered or after the panel is cleared, but still after a cancelled pick list. Settings
 * are written before the desk is opened in each test.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/frmNameRdo.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

namespace {

// Expected only under key flag "Y" when the rule is AUTO_ID or 한글명 and no field bears that name.
// Other rules that yield no name stay silent.
const QString kRuleMessage =
    u"환경설정에서 사진파일명 이름선택이 잘못되었습니다.\n확인 후 다시 시도하세요"_qs;
// The 255 bytes include the dot and the extension, as the length rows of the table show.
const QString kRefused =
    u"사진파일명으로 쓸 수 없는 자료입니다.\n'/', '\\', 제어 문자 없이 255바이트까지 쓸 수 있습니다."_qs;

}  // namespace

class TestPicFile : public QObject {
    Q_OBJECT

    // The desk under the rule "AUTO_ID", showing 학번 1001 with Auto_ID 17.
    static FrmInput* showNumbered(DeskWorld& world) {
        world.settings.PicName = QStringLiteral("AUTO_ID");
        world.writeSettings();
        world.addPerson({"1001", "경영", "홍길동"}, 1, {}, {}, 17);
        FrmInput* desk = world.open();
        // A desk that did not open is handed back as null, so callers verify the pointer before
        // using it.
        if (desk)
            desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        return desk;
    }

  private slots:
    // The person is 학번 1001 with Auto_ID 17 under key flag "N"; `panel` types a value
    // into a box after the record is shown ("slot=value").
    void photoName_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("design");  // a field renamed: "slot=name"
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("AUTO_ID") << "N"
                                 << "AUTO_ID"
                                 << "JPG" << none << none << "17.JPG" << none;
        QTest::newRow("a field name")
            << "N" << u"학과"_qs << "JPG" << none << u"2=123"_qs << "123.JPG" << none;
        // With a field of that name the text comes first and the number after it: 가나다 and 17 give
        // 가나다17.JPG. The next row has no such field, and the number stands alone.
        QTest::newRow("한글명 with its field") << "N" << u"한글명"_qs << "JPG" << u"4=한글명"_qs
                                               << u"4=가나다"_qs << u"가나다17.JPG"_qs << none;
        QTest::newRow("한글명 without a field")
            << "N" << u"한글명"_qs << "JPG" << none << none << "17.JPG" << none;
        // An empty field gives no name and no message, unlike a field whose text is refused.
        QTest::newRow("the field empty")
            << "N" << u"학과"_qs << "JPG" << none << u"2="_qs << none << none;
        QTest::newRow("a rule naming nothing")
            << "N" << u"주소"_qs << "JPG" << none << none << none << none;
        // The rule itself needs only the number, yet an empty field 1 means that no person is
        // named, so 17 is not used.
        QTest::newRow("field 1 empty") << "N"
                                       << "AUTO_ID"
                                       << "JPG" << none << u"1="_qs << none << none;
        QTest::newRow("AUTO_ID under Y") << "Y"
                                         << "AUTO_ID"
                                         << "JPG" << none << none << none << kRuleMessage;
        QTest::newRow("한글명 under Y")
            << "Y" << u"한글명"_qs << "JPG" << none << none << none << kRuleMessage;
        // Field 5 is called DATA5 and holds a value, but the rule is compared with letter case, so
        // "data5" finds no field.
        QTest::newRow("rule in other letter case") << "N"
                                                   << "data5"
                                                   << "JPG" << none << u"5=abc"_qs << none << none;
        // Only under "Y": the counter column takes the name under "N".
        QTest::newRow("a field named AUTO_ID")
            << "Y"
            << "AUTO_ID"
            << "JPG" << u"5=AUTO_ID"_qs << u"5=X9"_qs << "X9.JPG" << none;
        QTest::newRow("BMP") << "N" << u"학번"_qs << "BMP" << none << none << "1001.BMP" << none;
        QTest::newRow("../x") << "N" << u"학과"_qs << "JPG" << none << u"2=../x"_qs << none
                              << kRefused;
        QTest::newRow("a/b") << "N" << u"학과"_qs << "JPG" << none << u"2=a/b"_qs << none
                             << kRefused;
        QTest::newRow("a\\b") << "N" << u"학과"_qs << "JPG" << none << u"2=a\\b"_qs << none
                              << kRefused;
        // The literal keeps its full length, so the zero character really reaches the box instead
        // of ending the text after "a".
        QTest::newRow("NUL") << "N" << u"학과"_qs << "JPG" << none << u"2=a\u0000b"_qs << none
                             << kRefused;
        QTest::newRow("tab") << "N" << u"학과"_qs << "JPG" << none << u"2=a\tb"_qs << none
                             << kRefused;
        // 252 letters and the four characters of ".JPG" make 256 bytes, one too many; the next row
        // has 251 and lands exactly on 255.
        QTest::newRow("256 bytes with .JPG") << "N" << u"학과"_qs << "JPG" << none
                                             << u"2="_qs + QString(252, u'x') << none << kRefused;
        QTest::newRow("255 bytes with .JPG")
            << "N" << u"학과"_qs << "JPG" << none << u"2="_qs + QString(251, u'x')
            << QString(251, u'x') + u".JPG"_qs << none;
        // Each 가 takes three bytes in UTF-8, so 84 of them make 252, and ".JPG" brings the name to
        // 256. Counted in characters it would be only 88 and would pass.
        QTest::newRow("Korean counted in bytes")
            << "N" << u"학과"_qs << "JPG" << none << u"2="_qs + QString(84, u'가') << none
            << kRefused;
    }
    void photoName() {
        QFETCH(QString, keyFlag);
        QFETCH(QString, rule);
        QFETCH(QString, type);
        QFETCH(QString, design);
        QFETCH(QString, panel);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Slots count from 1 here and index the array of names directly, whereas the boxes of the
        // panel are reached with slot - 1 further down.
        DeskWorld world(keyFlag, [&design](std::array<QString, 11>& names) {
            if (!design.isEmpty())
                names[design.section(u'=', 0, 0).toInt()] = design.section(u'=', 1);
        });
        world.settings.PicName = rule;
        world.settings.PicType = type;
        world.writeSettings();
        // The person gets the number 17 only under "N"; under "Y" the value is null.
        world.addPerson({"1001", "경영", "홍길동"}, 1, {}, {}, keyFlag == u"N" ? 17 : QVariant());
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        QCOMPARE(desk->txtDATA[0]->text(), u"1001"_qs);
        if (!panel.isEmpty()) {
            const int slot = panel.section(u'=', 0, 0).toInt();
            // Lifts any limit on the box, so that the 251 and 252 character values arrive uncut
            // and the length check is what decides.
            desk->txtDATA[slot - 1]->setMaxLength(32767);
            // Takes everything after the first "=", so "2=" sets an empty text, while an empty
            // `panel` leaves the box as shown.
            desk->txtDATA[slot - 1]->setText(panel.section(u'=', 1));
        }
        // A leftover name that must not survive: where the table expects no name, PicFile_Get has
        // to clear it and not merely leave it alone.
        desk->PicFile = u"before.JPG"_qs;
        desk->PicFile_Get();
        QCOMPARE(desk->PicFile, name);
        QCOMPARE(world.boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});

        // The quiet form gives the same name and shows nothing.
        desk->PicFile_Get(FrmInput::Messages::Quiet);
        QCOMPARE(desk->PicFile, name);
        // The count covers both calls, so a refused name still has just the one message from the
        // first call.
        QCOMPARE(world.boxes.shown().size(), message.isEmpty() ? 0 : 1);
    }

    // While a new record is entered the shown one's number names no file of the new one.
    void noNumberWhileAdding() {
        DeskWorld world(QStringLiteral("N"));
        FrmInput* desk = showNumbered(world);
        QVERIFY(desk);
        desk->EditMode = QStringLiteral("ADD");
        // Field 1 is filled, so the missing name comes from the "ADD" mode and not from an empty
        // field 1.
        desk->txtDATA[0]->setText(u"2002"_qs);
        desk->PicFile_Get();
        QVERIFY(desk->PicFile.isEmpty());
        // Leaving the mode is enough to get 17.JPG back, although field 1 now reads 2002: under
        // this rule the number comes from the shown record, not from the typed key.
        desk->EditMode.clear();
        desk->PicFile_Get();
        QCOMPARE(desk->PicFile, u"17.JPG"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // After a cancelled pick list the name is still the shown person's.
    void shownPersonAfterCancelledPickList() {
        DeskWorld world(QStringLiteral("N"));
        world.settings.PicName = QStringLiteral("AUTO_ID");
        world.writeSettings();
        world.addPerson({"1001", "경영", "kim"}, 1, {}, {}, 17);
        world.addPerson({"1002", "경영", "kimbap"}, 1, {}, {}, 30);
        world.addPerson({"1003", "경영", "kimchi"}, 1, {}, {}, 31);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // Shows number 31 first. The later list also offers 17 and 30, so a number picked up from
        // the list's rows would show in the name.
        desk->searchFor(PersonSearch::byFieldOne(u"1003"_qs));
        QCOMPARE(desk->CurAutoID, 31);
        desk->CmbSearch->setCurrentText(u"성명"_qs);
        desk->txtSearch->setText(u"kim%"_qs);
        bool seen = false;
        // Set up before the search, because the list opens and closes within searchFor; `seen`
        // proves that it came up at all.
        const auto watch =
            DeskWorld::onPickList([](frmNameRdo* pick) { pick->cmdExit->click(); }, &seen);
        desk->searchFor(PersonSearch::byField(u"성명"_qs, u"kim%"_qs, u"성명"_qs));
        QVERIFY(seen);
        desk->PicFile_Get();
        QCOMPARE(desk->PicFile, u"31.JPG"_qs);
    }

    // A cleared panel names no file, even under a rule that needs no field.
    void clearedPanelNamesNothing() {
        DeskWorld world(QStringLiteral("N"));
        FrmInput* desk = showNumbered(world);
        QVERIFY(desk);
        desk->Form_Clear();
        desk->txtDATA[0]->setText(u"1001"_qs);  // typed again, not yet shown from the row
        desk->PicFile_Get();
        QVERIFY(desk->PicFile.isEmpty());
        QVERIFY(world.boxes.shown().isEmpty());
    }
};

// Supplies main() for this test program. The class is declared in a source file, so its generated
// meta-object code has to be included below.
QTEST_MAIN(TestPicFile)
#include "tst_picfile.moc"
