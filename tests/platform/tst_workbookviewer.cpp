/*
 * Checks how workbook files get their names and how they are opened, with TMPDIR pointed at a
 * temporary folder for the whole run. Paths come from newPath(), show() hands a path to the
 * handler or the desktop, and writeAndShow() joins both around a caller's filling. The handler and
 * the folder under TMPDIR outlive a slot, so cleanup() clears them before the next one.
 */
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookViewer.h"
#include "platform/workbook/WorkbookWriter.h"

namespace {

// lstat() reads the entry itself, so a link is not followed to its target. A failed call gives 0,
// which cannot equal the 0700 the slots compare with, so a missing folder fails the check.
mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

}  // namespace

class TestWorkbookViewer : public QObject {
    Q_OBJECT

    QTemporaryDir temp_;
    QByteArray oldTmp_;
    QString folder() const { return temp_.filePath(QString("carddesk-%1").arg(getuid())); }

  private slots:
    void initTestCase() {
        oldTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }
    void cleanupTestCase() { qputenv("TMPDIR", oldTmp_); }
    void cleanup() {
        WorkbookViewer::clearHandler();
        // Depending on the slot, the name holds a folder, a plain file or a link.
        // removeRecursively() takes the folder and QFile::remove() the other two; a name left
        // behind would be met by the next slot.
        QDir(folder()).removeRecursively();
        QFile::remove(folder());
    }

    void newPathsInAnOwnerOnlyFolder() {
        AppError error;
        const auto first = WorkbookViewer::newPath("발급 리스트", &error);
        const auto second = WorkbookViewer::newPath("발급 리스트", &error);
        QVERIFY2(first && second, qPrintable(error.description));
        QVERIFY(*first != *second);
        for (const QString& path : {*first, *second}) {
            QCOMPARE(QFileInfo(path).absolutePath(), folder());
            QVERIFY(QFileInfo(path).fileName().startsWith("발급 리스트-"));
            QVERIFY(path.endsWith(".xlsx"));
            // Only a name is handed out, so the two names above differ without a file on disk to
            // tell them apart.
            QVERIFY(!QFile::exists(path));
        }
        QCOMPARE(modeOf(folder()) & 0777, mode_t(0700));
    }

    void anOpenFolderIsClosed() {
        QVERIFY(QDir().mkpath(folder()));
        // mkpath() leaves the mode to the umask; chmod() makes it 0755 whatever that is, so the
        // 0700 below must come from newPath().
        QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
        AppError error;
        QVERIFY(WorkbookViewer::newPath("list", &error));
        QCOMPARE(modeOf(folder()) & 0777, mode_t(0700));
    }

    void aForeignFolderIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link") << "link";
        QTest::newRow("file") << "file";
        QTest::newRow("another user's") << "owner";
    }
    void aForeignFolderIsRefused() {
        QFETCH(QString, kind);
        QTemporaryDir elsewhere;
        if (kind == "link") {
            // The target is a real folder of the same user, so only the link itself can be the
            // reason for the refusal.
            QVERIFY(QFile::link(elsewhere.path(), folder()));
        } else if (kind == "file") {
            QFile file(folder());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (getuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkpath(folder()));
            QVERIFY(::chown(QFile::encodeName(folder()).constData(), 65534, 65534) == 0);
        }
        AppError error;
        QVERIFY(!WorkbookViewer::newPath("list", &error));
        QVERIFY2(error.description.contains(folder()), qPrintable(error.description));
    }

    void handlerStandsInForTheDesktop() {
        QStringList shown;
        bool opens = true;
        // The lambda holds references to this slot's locals: changing opens later changes its
        // answer, and cleanup() has to drop it once they are gone.
        WorkbookViewer::setHandler([&](const QString& path) {
            shown << path;
            return opens;
        });
        AppError error;
        QVERIFY(WorkbookViewer::show("/x/a.xlsx", &error));
        opens = false;
        QVERIFY(!WorkbookViewer::show("/x/b.xlsx", &error));
        QCOMPARE(shown, QStringList({"/x/a.xlsx", "/x/b.xlsx"}));
        QCOMPARE(error.number, WorkbookError::CannotShow);
        QVERIFY(error.description.contains("/x/b.xlsx"));
    }

    // One call makes the workbook, fills it, writes it and opens it; a filling that stops
    // leaves nothing behind and opens nothing.
    void writesThenShows() {
        QStringList shown;
        WorkbookViewer::setHandler([&](const QString& path) {
            shown << path;
            return true;
        });
        AppError error;
        QVERIFY(WorkbookViewer::writeAndShow(
            "발급 리스트",
            [](WorkbookWriter& sheet, AppError*) {
                sheet.writeText(1, 1, "A1");
                return true;
            },
            &error));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.at(0).startsWith(folder() + "/발급 리스트-"));
        QFile written(shown.at(0));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // An .xlsx file is a ZIP archive, and those start with the letters PK.
        QCOMPARE(written.read(2), QByteArray("PK"));

        shown.clear();
        QDir(folder()).removeRecursively();
        QVERIFY(!WorkbookViewer::writeAndShow(
            "발급 리스트",
            [](WorkbookWriter& sheet, AppError* failure) {
                sheet.writeText(1, 1, "A1");
                *failure = {AppError::ItemNotFound, "no column"};
                return false;
            },
            &error));
        QCOMPARE(error.number, int(AppError::ItemNotFound));
        QVERIFY(shown.isEmpty());
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The offscreen platform opens no documents: the desktop's refusal is an error.
    void desktopRefusalIsAnError() {
        AppError error;
        // No handler is set here, so show() goes to the desktop. The expected warning must come,
        // or QtTest fails the slot.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support"));
        QVERIFY(!WorkbookViewer::show(temp_.filePath("발급 a.xlsx"), &error));
        QCOMPARE(error.number, WorkbookError::CannotShow);
        QVERIFY2(error.description.contains(temp_.filePath("발급 a.xlsx")),
                 qPrintable(error.description));
    }
};

QTEST_MAIN(TestWorkbookViewer)
#include "tst_workbookviewer.moc"
