/*
 * Starts layering.sh with bash on a root folder and judges it by its exit code and its merged
 * output. A pass is the code 0, and on the repository also silence; a refusal is another code
 * together with a text holding "layering: ". Each row of plantedInclude builds a fresh temporary
 * tree, so no row sees what another planted. TEST_SOURCE_DIR locates both the script and the
 * repository.
 */
#include <QtTest>

// The check that keeps each folder of src/ to the folders it may use, run on the repository
// and on small trees with one include planted.
class TestLayering : public QObject {
    Q_OBJECT

    static int runCheck(const QString& root, QString* output = nullptr) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QStringLiteral("bash"),
                    {QStringLiteral(TEST_SOURCE_DIR "/../scripts/layering.sh"), root});
        // The value -1 means no verdict: bash did not start, the script ran past 60 seconds, or,
        // below, it crashed. A normal exit code is never negative on Linux, so the two cannot be
        // confused.
        if (!check.waitForFinished(60000))
            return -1;
        if (output)
            *output = QString::fromUtf8(check.readAll());
        return check.exitStatus() == QProcess::NormalExit ? check.exitCode() : -1;
    }

    static void write(const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // QVERIFY returns from this helper only: a failed open marks the test as failed, but the
        // caller runs on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope, so its text is on disk before
        // the script starts.
        file.write(text);
    }

  private slots:
    void repositoryPasses() {
        QString output;
        QCOMPARE(runCheck(QStringLiteral(TEST_SOURCE_DIR "/.."), &output), 0);
        QCOMPARE(output, QString());
    }

    void plantedInclude_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("passes");
        QTest::newRow("a folder it may use") << "store"
                                             << "#include \"platform/Base.h\"" << true;
        QTest::newRow("its own folder") << "desk"
                                        << "#include \"desk/Base.h\"" << true;
        QTest::newRow("a file beside it") << "desk"
                                          << "#include \"Base.h\"" << true;
        QTest::newRow("a system header") << "platform"
                                         << "#include <sane/sane.h>" << true;
        QTest::newRow("the top may use all") << "shell"
                                             << "#include \"desk/Base.h\"" << true;
        QTest::newRow("a folder above it") << "store"
                                           << "#include \"desk/Base.h\"" << false;
        // The preprocessor allows blanks before and after the hash sign, so such a line has to be
        // recognised as an include too.
        QTest::newRow("spaced directive") << "store"
                                          << "  #  include \"desk/Base.h\"" << false;
        QTest::newRow("climbing to a folder above") << "store"
                                                    << "#include \"../desk/Base.h\"" << false;
        // A path that climbs is refused for its form: store may include platform/Base.h but not
        // ../platform/Base.h.
        QTest::newRow("climbing to a folder it may use")
            << "store"
            << "#include \"../platform/Base.h\"" << false;
        QTest::newRow("climbing from the top") << "shell"
                                               << "#include \"../desk/Base.h\"" << false;
        QTest::newRow("angle brackets to a folder above") << "photo"
                                                          << "#include <desk/Base.h>" << false;
        QTest::newRow("angle brackets to a folder it may use")
            << "photo"
            << "#include <platform/Base.h>" << true;
        // The planted line is empty here, so the folder's name alone causes the refusal.
        QTest::newRow("a folder the check does not know") << "extra"
                                                          << "" << false;
    }
    void plantedInclude() {
        QFETCH(QString, folder);
        QFETCH(QString, include);
        QFETCH(bool, passes);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // All nine known folders exist with a harmless header, so a refusal can only come from the
        // planted file or its folder.
        for (const char* name : {"platform", "store", "cardform", "designer", "cardprint", "desk",
                                 "photo", "reports", "shell"})
            write(root.filePath(QStringLiteral("src/%1/Base.h").arg(QLatin1String(name))),
                  "#pragma once\n#include <QString>\n");
        // Planted.h is never written; the script reads include lines and compiles nothing.
        write(root.filePath(QStringLiteral("src/%1/Planted.cpp").arg(folder)),
              "#include \"Planted.h\"\n" + include.toUtf8() + "\n");
        QString output;
        const int code = runCheck(root.path(), &output);
        // The code -1 differs from 0 as well, so a refusal must also show the script's own
        // "layering: " text.
        QCOMPARE(code == 0, passes);
        if (!passes)
            QVERIFY2(output.contains(QStringLiteral("layering: ")), qPrintable(output));
    }
};

// A process and some files need only a core application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
