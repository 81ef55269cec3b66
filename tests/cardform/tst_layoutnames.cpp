/*
 * Checks how the layout names list the card files, tell a back side from a front and turn one
 * side's name into the other's. The listing tests read real files, which a fresh environment puts
 * in its Cards folder before each test.
 */
#include <QtTest>

#include "cardform/LayoutNames.h"
#include "support/TestEnv.h"

namespace {
const QString kFront = u"학생증.cdf"_qs;
const QString kBack = u"학생증뒤.cdf"_qs;
}  // namespace

// The names and the list of layout files.
class TestLayoutNames : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<TestEnv> env_;

  private slots:
    // Runs again before every test function and every data row, so no row sees files left by
    // another.
    void init() {
        env_ = std::make_unique<TestEnv>();
        env_->writeFile("Cards/" + kFront, "1");
        env_->writeFile("Cards/" + kBack, "2");
        env_->writeFile("Cards/A.CDF", "3");
        env_->writeFile("Cards/note.txt", "4");
    }
    void cleanup() { env_.reset(); }

    void layoutFiles() {
        // The text file is left out, the upper-case extension still counts, and the order is not
        // the one the files were written in.
        QCOMPARE(LayoutNames::files(), (QStringList{"A.CDF", kFront, kBack}));
        QVERIFY(LayoutNames::isBackSide(kBack + "  "));
        QVERIFY(!LayoutNames::isBackSide(kFront));
        QCOMPARE(LayoutNames::pathOf(kFront), env_->programFolder() + "/Cards/" + kFront);
    }

    void otherSideNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        QTest::newRow("front to back") << "학생증.cdf"
                                       << "학생증뒤.cdf";
        QTest::newRow("back to front") << "학생증뒤.cdf"
                                       << "학생증.cdf";
        QTest::newRow("blanks around") << " 학생증뒤.cdf "
                                       << "학생증.cdf";
        // Only the last extension comes off before the back mark is added, so the inner .cdf stays
        // part of the name.
        QTest::newRow("typed .cdf twice") << "x.cdf.cdf"
                                          << "x.cdf뒤.cdf";
    }
    void otherSideNames() {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QCOMPARE(LayoutNames::otherSide(name), other);
    }
};

QTEST_MAIN(TestLayoutNames)
#include "tst_layoutnames.moc"
