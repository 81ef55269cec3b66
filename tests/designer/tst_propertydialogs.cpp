#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "designer/DesignerSeams.h"
#include "designer/FrmBarSet.h"
#include "designer/PropertyDialogs.h"
#include "designer/frmImageSet.h"
#include "designer/frmTextSet.h"
#include "support/PropertyDialogWorld.h"

class TestPropertyDialogs : public QObject {
    Q_OBJECT
  private slots:
    // The double-click seam opens the named object's dialog modal, named as it expects.
    void seam_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dialog");  // empty: none
        QTest::addColumn<QString>("shownName");
        QTest::newRow("text") << u"LABEL2"_qs << u"frmTextSet"_qs << u"LABEL2"_qs;
        QTest::newRow("picture") << u"IMAGE1"_qs << u"frmImageSet"_qs << u"IMAGE1"_qs;
        QTest::newRow("photo added") << u"PHOTO"_qs << u"frmImageSet"_qs << u"Photo"_qs;
        QTest::newRow("background") << u"BackGround"_qs << u"frmImageSet"_qs << u"BackGround"_qs;
        QTest::newRow("barcode") << u"BARCOD1"_qs << u"FrmBarSet"_qs << u"BARCOD1"_qs;
        QTest::newRow("picture, any case") << u"image2"_qs << u"frmImageSet"_qs << u"image2"_qs;
        QTest::newRow("no such text") << u"LABEL31"_qs << QString() << QString();
        QTest::newRow("nothing") << QString() << QString() << QString();
    }
    void seam() {
        QFETCH(QString, name);
        QFETCH(QString, dialog);
        QFETCH(QString, shownName);
        PropertyDialogWorld world;
        RecordingDesignerHost& host = world.host;
        PropertyDialogs::install();
        QString opened;
        QString openedName;
        // Destroyed with the test, so that it never fires when no dialog opened.
        QTimer whenShown;
        whenShown.setSingleShot(true);
        connect(&whenShown, &QTimer::timeout, qApp, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            opened = modal->objectName();
            if (auto* d = qobject_cast<frmTextSet*>(modal))
                openedName = d->LblSelObj->text();
            else if (auto* d = qobject_cast<frmImageSet*>(modal))
                openedName = d->TxtFieldNm->text();
            else if (auto* d = qobject_cast<FrmBarSet*>(modal))
                openedName = d->TxtBarFieldNm->text();
            modal->close();
        });
        whenShown.start(0);
        designerSeams().openPropertyDialog(host, name);
        QCOMPARE(opened, dialog);
        QCOMPARE(openedName, shownName);
        QVERIFY(!QApplication::activeModalWidget());
        designerSeams().openPropertyDialog = nullptr;
    }
};

QTEST_MAIN(TestPropertyDialogs)
#include "tst_propertydialogs.moc"
