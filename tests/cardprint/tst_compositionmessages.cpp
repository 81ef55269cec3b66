#include <QtTest>

#include <QPainter>

#include "cardprint/frmissue.h"
#include "platform/print/PrintJob.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/Composing.h"
#include "support/PdfPages.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

namespace {

using F = CompositionFixture;

enum Mode { Preview, PrinterObject, DeviceContext };

const QString kNoPhoto = "사진이 없는 자료 입니다.\n확인후 작업바랍니다";
const QString kFont = "#NanumGothic#12#0#";

}  // namespace

// What composition tells while it composes a side, and that it goes on with the next object.
// The stripe fonts are not installed in this program.
class TestCompositionMessages : public QObject {
    Q_OBJECT
    std::optional<ScriptedEnv> world_;
    std::optional<F> fixture_;

    // Composes `lines` under a head line without a stripe, in `mode`; the printed PDF.
    QByteArray compose(QStringList lines, Mode mode, const QString& head = "1#가로#N##") {
        lines.prepend(head);
        const QString path = F::writeLines(world_->env.programFolder() + "/Cards/m.cdf", lines);
        lastMode_ = mode;
        if (mode == Preview) {
            frmissue& form = frmissue::form();
            shared().CardFormPath = path;
            form.show();
            lastError_ = form.Card_Preview(path, Composing::record());
            return {};
        }
        return PrintJob::render(F::page(), [&](PrintJob::Pages& pages) {
            result_ = Composing::composition().composePage(
                path, Composing::record(),
                {pages.painter(), pages.dotsPerInch(), QPageLayout::Landscape,
                 mode == PrinterObject ? PrintPath::PrinterObject : PrintPath::DeviceContext});
        });
    }
    QString later() const {
        return "IMAGE#IMAGE2#1100#200#600#500#" + fixture_->secondPicturePath();
    }

    // The composition the last side was composed on: the preview's or a print's.
    const CardComposition& composed() const {
        return lastMode_ == Preview ? frmissue::form().composition() : Composing::composition();
    }

    std::optional<AppError> lastError_;
    CardPageResult result_;
    Mode lastMode_ = Preview;

  private slots:
    void init() {
        world_.emplace();
        fixture_.emplace(world_->env.root());
        fixture_->writeLayout(world_->env.programFolder(), {});  // its pictures
        F::setDataDesign();
        shared().OutputDevice = "SMART-51";
        result_ = {};
        lastError_.reset();
        Composing::reset();
        Composing::use(nullptr);
    }
    void cleanup() {
        frmissue::form().close();
        fixture_.reset();
        world_.reset();
    }

    void messages_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        const auto critical = int(MsgIcon::Critical);
        const auto none = int(MsgIcon::None);
        const QString photo = "PHOTO#PHOTO#1900#200#900#1100";
        for (const auto& [mode, name] :
             {std::pair(Preview, "preview"), std::pair(PrinterObject, "PP"),
              std::pair(DeviceContext, "P")}) {
            QTest::addRow("no photo, once per line, %s", name)
                << QStringList{photo, photo} << int(mode) << QStringList{kNoPhoto, kNoPhoto}
                << critical << "";
            QTest::addRow("missing picture file, %s", name)
                << QStringList{"IMAGE#IMAGE1#200#200#800#600#@folder/none.png"} << int(mode)
                << QStringList{"53 File not found: @folder/none.png"} << none << "";
            QTest::addRow("missing folder, %s", name)
                << QStringList{"IMAGE#IMAGE1#200#200#800#600#@folder/gone/none.png"} << int(mode)
                << QStringList{"76 Path not found: @folder/gone/none.png"} << none << "";
            QTest::addRow("missing background, %s", name)
                << QStringList{"BACKGROUND#BACKGROUND#@folder/none.png"} << int(mode)
                << QStringList{"@folder/none.png\n해당경로의 이미지 화일을 찾을수 없습니다.\n"
                               "확인후 작업하시기 바랍니다!"}
                << critical << "";
            QTest::addRow("back colour no number, %s", name)
                << QStringList{"STATIC#LABEL1#0#200#850#1400#350" + kFont + "0#abc#TEXT"}
                << int(mode) << QStringList{"13 Type mismatch"} << none << "";
            QTest::addRow("alignment outside 0 to 2, %s", name)
                << QStringList{"STATIC#LABEL1#7#200#850#1400#350" + kFont + "0#16777215#TEXT"}
                << int(mode) << QStringList{"380 Invalid property value"} << none << "";
        }
        QTest::newRow("P fore colour no number")
            << QStringList{"STATIC#LABEL1#0#200#850#1400#350" + kFont + "abc#16776960#TEXT"}
            << int(DeviceContext) << QStringList{"13  Type mismatch"} << critical << "인쇄오류";
    }
    // Each message as the part gives it; the next object is composed all the same, in the same
    // mode (a preview stays a shown preview).
    void messages() {
        QFETCH(QStringList, lines);
        QFETCH(int, mode);
        QFETCH(QStringList, texts);
        QFETCH(int, icon);
        QFETCH(QString, title);
        auto person = F::person();
        person->setPhoto({});
        Composing::use(person);
        const QString folder = world_->env.root() + "/pictures";
        lines.replaceInStrings("@folder", folder);
        texts.replaceInStrings("@folder", folder);
        lines << later();
        const QByteArray pdf = compose(lines, Mode(mode));

        QCOMPARE(world_->boxes.texts(), texts);
        QCOMPARE(int(world_->boxes.shown().first().icon), icon);
        QCOMPARE(world_->boxes.shown().first().title, title);
        const frmissue& form = frmissue::form();
        QVERIFY(composed().surface().Image[1].visible);
        QVERIFY(!composed().surface().Image[0].visible);
        QVERIFY(!composed().surface().Photo.visible);
        if (Mode(mode) == Preview) {
            QVERIFY(!lastError_);
            QVERIFY(composed().members().PreviewMode);
            QVERIFY(form.isVisible());
        } else {
            QVERIFY(!result_.error);
            QVERIFY(!composed().members().PreviewMode);
            QVERIFY(
                !PdfPages::boundsOf(PdfPages::rasterise(pdf, 96), F::secondPicture, 10).isEmpty());
        }
    }

    // A text whose fore colour is no number stands on the surface on every path; only the
    // device context, which converts it strictly, draws nothing of it.
    void foreColourNoNumberStands_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("preview") << int(Preview);
        QTest::newRow("PP") << int(PrinterObject);
        QTest::newRow("P") << int(DeviceContext);
    }
    void foreColourNoNumberStands() {
        QFETCH(int, mode);
        const QByteArray pdf =
            compose({"STATIC#LABEL1#0#200#850#1400#350" + kFont + "abc#16776960#TEXT"}, Mode(mode));
        const SurfaceText& label = composed().surface().Label[0];
        QVERIFY(label.visible);
        QCOMPARE(label.text.foreColor, 0);
        QCOMPARE(world_->boxes.shown().isEmpty(), Mode(mode) != DeviceContext);
        if (Mode(mode) != Preview)
            QCOMPARE(PdfPages::text(pdf).contains("TEXT"), Mode(mode) == PrinterObject);
    }

    // Lines the layout reader refuses (boxes that cannot be drawn) are told once when the side
    // ends, with their count, not in one box a line.
    void refusedLinesToldOnce_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("preview") << int(Preview);
        QTest::newRow("PP") << int(PrinterObject);
        QTest::newRow("P") << int(DeviceContext);
    }
    void refusedLinesToldOnce() {
        QFETCH(int, mode);
        Composing::use(F::person());
        QStringList lines;
        for (int i = 0; i < 10000; ++i)
            lines << "IMAGE#IMAGE1#200#200#99999999999#600#" + fixture_->secondPicturePath();
        lines << later();
        compose(lines, Mode(mode));

        QCOMPARE(world_->boxes.shown().size(), 1);
        const QString text = world_->boxes.texts().first();
        QVERIFY2(text.contains("10000"), qPrintable(text));
        QVERIFY2(text.contains("2행"), qPrintable(text));
        QVERIFY(composed().surface().Image[1].visible);
        QVERIFY(!composed().surface().Image[0].visible);
    }

    // A failing object clears the photo already placed; the picture goes on showing nothing.
    void errorClearsThePhoto() {
        Composing::use(F::person());
        compose({"PHOTO#PHOTO#1900#200#900#1100",
                 "IMAGE#IMAGE1#200#200#800#600#" + world_->env.root() + "/pictures/none.png"},
                Preview);
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY(composed().surface().Photo.image.isNull());
    }

    // A stripe font that is not installed stops the printed side with a message naming it:
    // a substitute would print visibly and leave the stripe unencoded. Unknown object names
    // are skipped without a message.
    void stripeFontNotInstalled() {
        Composing::use(F::person());
        compose(
            {"IMAGE#IMAGE11#200#200#800#600#x.png", "image#IMAGE1#200#200#800#600#x.png", later()},
            PrinterObject, "1#가로#Y#학번#");
        QVERIFY(result_.error);
        QVERIFY(result_.errorShown);
        QVERIFY(result_.stripe.isEmpty());
        QCOMPARE(world_->boxes.texts(),
                 QStringList{"자기띠 글꼴이 설치되어 있지 않습니다: Track 2 - Magnetic stripe\n"
                             "카드 프린터 드라이버를 확인하신후 다시 작업하시기 바랍니다."});
        QVERIFY(!composed().surface().Image[1].visible);

        // A back layout asks for no stripe: the side is composed.
        const QString back = F::writeLines(world_->env.programFolder() + "/Cards/m뒤.cdf",
                                           {"1#가로#Y#학번#", later()});
        PrintJob::render(F::page(), [&](PrintJob::Pages& pages) {
            result_ = Composing::composition().composePage(back, Composing::record(),
                                                           {pages.painter(), pages.dotsPerInch()});
        });
        QVERIFY(!result_.error);
        QVERIFY(composed().surface().Image[1].visible);
    }

    // A layout file that cannot be read stops the side untold: the print job reports it.
    void missingLayoutFileIsTheJobsToTell() {
        PrintJob::render(F::page(), [&](PrintJob::Pages& pages) {
            result_ = Composing::composition().composePage(
                world_->env.programFolder() + "/Cards/none.cdf", Composing::record(),
                {pages.painter(), pages.dotsPerInch()});
        });
        QVERIFY(result_.error);
        QCOMPARE(result_.error->number, AppError::FileNotFound);
        QVERIFY(!result_.errorShown);
        QVERIFY(world_->boxes.shown().isEmpty());
    }
};

QTEST_MAIN(TestCompositionMessages)
#include "tst_compositionmessages.moc"
