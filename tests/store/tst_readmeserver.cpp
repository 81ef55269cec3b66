/*
 * Compares the README with the running code: the SQL script built for the initial data design, and
 * the two data-source names, must both be found in its text. The README is read from the source
 * tree through TEST_SOURCE_DIR for each check, while the design is stored in a TestEnv that init()
 * makes anew for each test row.
 */
#include <QtTest>

#include <memory>

#include "store/ConnectModule.h"
#include "store/DataDesign.h"
#include "store/DataSet.h"
#include "store/ServerTables.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"

namespace {

QString readme() {
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/../README.md"));
    // A README that cannot be opened gives an empty string, so the searches for statements and
    // names fail.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Compared line by line without the indentation of the README's list.
QString lines(const QString& text) {
    QStringList list = text.split(u'\n');
    for (QString& line : list)
        line = line.trimmed();
    // Line breaks are kept, so a script matches only with its lines in the same order and none
    // between them.
    return list.join(u'\n');
}

}  // namespace

// What the README's server section tells a site must be what the program does: the
// statements it prints and the data-source names it opens.
class TestReadmeServer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env_;

  private slots:
    void init() { env_ = std::make_unique<TestEnv>(); }
    void cleanup() { env_.reset(); }

    void statementsOfTheInitialDesign_data() {
        QTest::addColumn<bool>("key");
        QTest::newRow("key box not ticked") << false;
        QTest::newRow("key box ticked") << true;
    }
    void statementsOfTheInitialDesign() {
        QFETCH(bool, key);
        DataDesignEntries entries = DataDesignEntries::initial();
        entries.key = key;
        // storedDesignScript() takes no design, so the one under test has to be stored first.
        QVERIFY(DataSetFile::write(DataDesign::build(entries)));
        AppError error;
        const auto script = ServerTables::storedDesignScript(&error);
        QVERIFY2(script, qPrintable(error.description));
        QVERIFY2(lines(readme()).contains(lines(*script)), qPrintable(*script));
    }

    void dataSourceNamesOfTheExample() {
        // Set before the names are asked for, since ConnectModule's functions take no argument.
        shared().UnivName = u"한국대학교부설평생교육원"_qs;
        const QString text = readme();
        for (const QString& name :
             {ConnectModule::UserDataSource(), ConnectModule::IssueDataSource()}) {
            QVERIFY2(text.contains(u'[' + name + u']'), qPrintable(name));
            QVERIFY2(text.contains(u'`' + name + u'`'), qPrintable(name));
        }
    }
};

QTEST_MAIN(TestReadmeServer)
#include "tst_readmeserver.moc"
