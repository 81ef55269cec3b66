/*
 * Produces a complete card for composition tests: flat-coloured pictures, a layout file that
 * places them among texts, a barcode and a photo, and a person whose data fills it. writeLayout
 * writes the files, setDataDesign names the data slots in the shared state, and person supplies
 * values under the same slot numbers and column names. The three must be changed together, or the
 * layout's names no longer find their data.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Codepage.h"
#include "platform/OleColor.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/TestPrintFixture.h"

// Each of the five colours is different, so that a pixel of the composed card shows which item was
// drawn there.
const QColor CompositionFixture::picture(255, 0, 0);
const QColor CompositionFixture::secondPicture(255, 136, 0);
const QColor CompositionFixture::photo(0, 0, 255);
const QColor CompositionFixture::background(0, 255, 0);
const QColor CompositionFixture::fixedTextBox(0, 255, 255);

CompositionFixture::CompositionFixture(const QString& folder) : folder_(folder) {}

QString CompositionFixture::picturePath() const {
    return folder_ + "/pictures/red.png";
}

QString CompositionFixture::secondPicturePath() const {
    return folder_ + "/pictures/orange.png";
}

QString CompositionFixture::backgroundPath() const {
    return folder_ + "/pictures/green.png";
}

QString CompositionFixture::writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    // Layout files are CP949 text with CRLF line ends, so the Korean names are encoded line by
    // line.
    for (const QString& line : lines)
        bytes += Cp949::encode(line) + "\r\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An empty path tells the caller that the file could not be opened or took fewer bytes than
    // given.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QString CompositionFixture::writeLayout(const QString& programFolder,
                                        const Options& options) const {
    // The pictures go below the fixture's own folder and the layout below programFolder; the lines
    // refer to them by the full path built here.
    CompositionFixture::writePicture(picturePath(), picture);
    CompositionFixture::writePicture(secondPicturePath(), secondPicture);
    CompositionFixture::writePicture(backgroundPath(), background);
    const auto colour = [](const QColor& c) { return QString::number(OleColor::fromQColor(c)); };
    const QString font = "#NanumGothic#12#0#";
    // LABEL29 and LABEL30 form a pair with the same top of 2300 and size of 900 by 250; their
    // lefts are 200 and 0.
    const QStringList lines{
        QStringLiteral("1#%1#%2#학번#").arg(options.direction, options.stripe),
        "BACKGROUND#BACKGROUND#" + backgroundPath(),
        "IMAGE#IMAGE1#200#200#800#600#" + picturePath(),
        "IMAGE#IMAGE2#1100#200#600#500#" + secondPicturePath(),
        "STATIC#LABEL1#0#200#850#1400#350" + font + "0#" + colour(fixedTextBox) + "#" + fixedText,
        "VARIABLE#LABEL2#성명#0#200#1350#1300#300" + font + colour(QColor(128, 0, 128)) +
            "#-2147483643#",
        "VARIABLE#LABEL3#차수#2#1600#1350#500#300" + font + colour(QColor(0, 128, 0)) +
            "#16777215#",
        "VARIABLE#LABEL4#발급일자4#0#200#1700#2700#300" + font + colour(QColor(0, 0, 128)) +
            "#-2147483643#",
        "VARIABLE#LABEL5#유효기간#0#200#2000#2700#300" + font + colour(QColor(128, 0, 0)) +
            "#-2147483643#",
        QStringLiteral("STATIC#LABEL29#0#200#2300#900#250") + font + colour(QColor(0, 96, 96)) +
            "#16777215#" + pairFirst,
        QStringLiteral("STATIC#LABEL30#0#0#2300#900#250") + font + colour(QColor(96, 96, 0)) +
            "#16777215#" + pairSecond,
        "BARCODE#7#200#2600#2700#300#0#학번#학번+차수##16777215#1234567890#2700#420#0",
        "PHOTO#PHOTO#1900#200#900#1100"};
    return writeLines(programFolder + "/Cards/" + options.fileName, lines);
}

PrintJob::Page CompositionFixture::page(int dotsPerInch) {
    PrintJob::Page page;
    // ExactMatch keeps the 4 by 4 inch size as given instead of snapping to a similar standard
    // one. At 300 dots per inch the page is 1200 dots each way.
    page.size = QPageSize(QSizeF(4, 4), QPageSize::Inch, "Square", QPageSize::ExactMatch);
    page.orientation = QPageLayout::Portrait;
    page.dotsPerInch = dotsPerInch;
    return page;
}

void CompositionFixture::setDataDesign() {
    // This state is shared by the whole program, so the names stay set after the test that called
    // this.
    SharedState& state = shared();
    state.DataName[1] = "학번";
    state.DataName[2] = "성명";
    // Slots 1 to 3 get real names and 4 to 10 the names DATA4 to DATA10; slot 0 is left alone.
    state.DataName[3] = "발급월";
    for (int slot = 4; slot <= 10; ++slot)
        state.DataName[slot] = QStringLiteral("DATA%1").arg(slot);
}

std::shared_ptr<PlainPersonRecord> CompositionFixture::person() {
    auto record = std::make_shared<PlainPersonRecord>();
    record->setDataText(1, "2401");
    // The blanks around the slot texts are deliberate input: the column 성명 below holds the same
    // name without them, so a result shows which source was used and whether it was trimmed.
    record->setDataText(2, " 홍길동 ");
    record->setDataText(3, " 봄 학기 ");
    record->setCountText("3");
    QImage face(30, 40, QImage::Format_RGB32);
    // Filled with the fixture's photo colour, so the photo can be found on the card by that
    // colour.
    face.fill(photo);
    record->setPhoto(face);
    record->setColumn("학번", "2401");
    record->setColumn("성명", "홍길동");
    return record;
}

bool CompositionFixture::writePicture(const QString& path, const QColor& colour) {
    // One flat colour keeps its value however the picture is scaled, so tests can compare exact
    // pixels.
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(colour);
    // QImage::save does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return picture.save(path, "PNG");  // the content decides the format, not the name
}
