/*
 * Renders icons to images and compares their pixels, to tell whether ButtonIcons::icon took a
 * picture from the icon theme or used the one ButtonIcons::drawn makes. The tests steer that
 * choice through the theme name and search paths, which QIcon keeps for the whole process. Each
 * test therefore sets both before it asks for an icon or opens a desk.
 */
#include <QtTest>

#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>

#include "desk/FrmInput.h"
#include "platform/ui/ButtonIcons.h"
#include "support/DeskWorld.h"

namespace {

// Both sides of a comparison get the same size and pixel format, so only the picture can differ.
// The size 32 is also that of the test theme, so its picture is not scaled.
QImage imageOf(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// An icon theme of one picture: a red "document-new".
void writeTheme(const QString& folder) {
    // An icon is found by the folder listed in index.theme and by its file name, so the path made
    // here, the Directories entry and the name document-new.png have to agree.
    QDir().mkpath(folder + QStringLiteral("/testtheme/32x32/actions"));
    QFile index(folder + QStringLiteral("/testtheme/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=testtheme\nDirectories=32x32/actions\n\n"
        "[32x32/actions]\nSize=32\nType=Fixed\n");
    index.close();
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(folder + QStringLiteral("/testtheme/32x32/actions/document-new.png")));
}

}  // namespace

class TestButtonIcons : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this after each test function, also after a failed one, so no theme name
    // carries over. The search paths stay as they are; each test sets its own.
    void cleanup() {
        QIcon::setThemeName(QString());
        QIcon::setFallbackThemeName(QString());
    }

    // The desktop's theme gives the picture where it has one.
    void fromTheTheme() {
        QTemporaryDir dir;
        // The theme has to be on disk before QIcon is pointed at it.
        writeTheme(dir.path());
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("testtheme"));
        QCOMPARE(imageOf(ButtonIcons::icon(ButtonIcons::Picture::NewRecord)).pixelColor(16, 16),
                 QColor(Qt::red));
        // A picture the theme lacks is drawn.
        QCOMPARE(imageOf(ButtonIcons::icon(ButtonIcons::Picture::Print)),
                 imageOf(ButtonIcons::drawn(ButtonIcons::Picture::Print)));
    }

    // Without a theme the pictures are drawn: distinct, and not the pale or unrelated
    // pictures of the style that the buttons showed before.
    void drawnWithoutATheme() {
        // With no search path and a name no theme bears, only the drawn pictures are left.
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QStringLiteral("none"));
        const QList<ButtonIcons::Picture> pictures = {
            ButtonIcons::Picture::NewRecord, ButtonIcons::Picture::Search,
            ButtonIcons::Picture::Print, ButtonIcons::Picture::PrintPreview};
        // Filled in the order of the list above, so below 0 is the new record, 2 the print and 3
        // the preview picture.
        QList<QImage> images;
        for (const ButtonIcons::Picture picture : pictures) {
            const QImage image = imageOf(ButtonIcons::icon(picture));
            QCOMPARE(image, imageOf(ButtonIcons::drawn(picture)));
            // Each image is looked up among the earlier ones before it joins them, which compares
            // every pair once.
            QVERIFY(!images.contains(image));
            images << image;
        }
        QStyle* style = QApplication::style();
        QVERIFY(images[0] != imageOf(style->standardIcon(QStyle::SP_FileIcon)));
        QVERIFY(images[2] != imageOf(style->standardIcon(QStyle::SP_DialogSaveButton)));
        QVERIFY(images[3] != imageOf(style->standardIcon(QStyle::SP_FileDialogInfoView)));
        // Dark outlines that read as enabled.
        int dark = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QColor c = images[0].pixelColor(x, y);
                // Alpha and lightness both run from 0 to 255: a pixel counts when it is nearly
                // opaque and dark. More than 20 of the 1024 pixels must do so.
                dark += c.alpha() > 200 && c.lightness() < 90;
            }
        }
        QVERIFY(dark > 20);
    }

    // The desk's buttons show what they do.
    void onTheDesk() {
        // The theme is switched off before the desk opens, so that icons set while it opens are
        // the drawn ones.
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QStringLiteral("none"));
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        const QList<std::pair<QPushButton*, ButtonIcons::Picture>> buttons = {
            {desk->SSComNew, ButtonIcons::Picture::NewRecord},
            {desk->SSComSearch, ButtonIcons::Picture::Search},
            {desk->SSComIssue, ButtonIcons::Picture::Print},
            {desk->SSComTest, ButtonIcons::Picture::PrintPreview}};
        for (const auto& [button, picture] : buttons)
            QCOMPARE(imageOf(button->icon()), imageOf(ButtonIcons::drawn(picture)));
    }
};

QTEST_MAIN(TestButtonIcons)
#include "tst_buttonicons.moc"
