/*
 * Checks printed PDFs from the outside: the bytes go to a temporary file, a poppler command reads
 * it, and its text or picture is parsed into Qt values. The readers share one runner, and a tool
 * that fails gives an empty result, -1 or nullopt instead of an exception. The remaining functions
 * work on pixels and rectangles alone, to compare a rasterised page with expected places.
 */
#include "support/PdfPages.h"

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

// Runs a poppler tool on the document written to a temporary file; its standard output.
std::optional<QByteArray> runOn(const QByteArray& pdf, const QString& program,
                                QStringList arguments, QTemporaryDir& dir) {
    const QString input = dir.path() + "/in.pdf";
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return std::nullopt;
    // Closing flushes the bytes to disk before the tool opens the file.
    file.close();
    // Placeholders are replaced inside an argument as well, so "@dir/page" becomes a path in the
    // temporary folder.
    arguments.replaceInStrings("@in", input);
    arguments.replaceInStrings("@dir", dir.path());
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started, so a tool that is not
    // installed ends here as well.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

QString infoField(const QByteArray& pdf, const QString& name) {
    QTemporaryDir dir;
    const auto out = runOn(pdf, "pdfinfo", {"@in"}, dir);
    if (!out)
        return {};
    for (const QString& line : QString::fromUtf8(*out).split(u'\n')) {
        // The colon belongs to the match: "Pages:   3" gives "3" for the name "Pages", and a
        // longer name with the same beginning is not taken.
        if (line.startsWith(name + ":"))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

}  // namespace

QImage PdfPages::rasterise(const QByteArray& pdf, int dotsPerInch) {
    QTemporaryDir dir;
    // -singlefile writes the first page only and adds no number to the name, hence page.png. `dir`
    // must live until the picture is loaded from it.
    if (!runOn(pdf, "pdftoppm",
               {"-r", QString::number(dotsPerInch), "-png", "-singlefile", "@in", "@dir/page"},
               dir))
        return {};
    return QImage(dir.path() + "/page.png").convertToFormat(QImage::Format_RGB32);
}

QSizeF PdfPages::pageSize(const QByteArray& pdf) {
    // Anchored at the start only, so a paper name behind the size does no harm: "595.276 x 841.89
    // pts (A4)" gives 595.276 by 841.89.
    static const QRegularExpression form(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const auto match = form.match(infoField(pdf, "Page size"));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

int PdfPages::pageCount(const QByteArray& pdf) {
    bool ok = false;
    // A failed run gives an empty text, which is no number, so it ends as -1.
    const int pages = infoField(pdf, "Pages").toInt(&ok);
    return ok ? pages : -1;
}

QString PdfPages::text(const QByteArray& pdf, bool raw) {
    QTemporaryDir dir;
    QStringList arguments{"-f", "1", "-l", "1", "-enc", "UTF-8"};
    if (raw)
        arguments << "-raw";
    const auto out = runOn(pdf, "pdftotext",
                           arguments << "@in"
                                     << "-",
                           dir);
    return out ? QString::fromUtf8(*out) : QString();
}

std::optional<QList<PdfPages::Picture>> PdfPages::pictures(const QByteArray& pdf) {
    QTemporaryDir dir;
    const auto out = runOn(pdf, "pdfimages", {"-list", "@in"}, dir);
    if (!out)
        return std::nullopt;
    // page num type width height color comp bpc enc interp object ID ...; two header lines.
    QList<Picture> found;
    const QStringList lines = QString::fromUtf8(*out).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).simplified().split(u' ');
        // Index 8, the encoding, is the last field read below.
        if (fields.size() < 9)
            continue;
        found.append({fields.at(3).toInt(), fields.at(4).toInt(), fields.at(5),
                      fields.at(7).toInt(), fields.at(8)});
    }
    return found;
}

QList<PdfPages::Word> PdfPages::words(const QByteArray& pdf) {
    QTemporaryDir dir;
    const auto out =
        runOn(pdf, "pdftotext", {"-f", "1", "-l", "1", "-enc", "UTF-8", "-bbox", "@in", "-"}, dir);
    if (!out)
        return {};
    // The tool escapes "<" inside a word, so the text runs up to the next "<".
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    QList<Word> found;
    auto matches = word.globalMatch(QString::fromUtf8(*out));
    while (matches.hasNext()) {
        const auto match = matches.next();
        QString text = match.captured(5);
        // "&amp;" is replaced last: "&amp;lt;" must become the text "&lt;", not "<".
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&amp;", "&");
        found.append(
            {text, QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                          QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return found;
}

QStringList PdfPages::fonts(const QByteArray& pdf) {
    QTemporaryDir dir;
    const auto out = runOn(pdf, "pdffonts", {"@in"}, dir);
    if (!out)
        return {};
    QStringList names;
    const QStringList lines = QString::fromUtf8(*out).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after the header and its rule
        QString name = lines.at(i).section(u' ', 0, 0);
        // A subset prefix is six letters and a plus: "ABCDEF+NotoSans" becomes "NotoSans".
        if (name.size() > 7 && name.at(6) == u'+')
            name = name.mid(7);
        names << name;
    }
    return names;
}

QRect PdfPages::boundsOf(const QImage& picture, const QColor& colour, int tolerance) {
    // Uniting with a null rectangle gives the other one, so the first match starts the box;
    // without a match the result stays null.
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) <= tolerance &&
                qAbs(pixel.green() - colour.green()) <= tolerance &&
                qAbs(pixel.blue() - colour.blue()) <= tolerance)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QRect PdfPages::pixelsOf(const QRectF& twips, double dotsPerInch) {
    // An inch has 1440 twips: at 144 dots per inch the factor is 0.1, and a box 2880 twips wide
    // becomes 288 pixels.
    const double f = dotsPerInch / 1440;
    return QRectF(twips.left() * f, twips.top() * f, twips.width() * f, twips.height() * f)
        .toRect();
}

// All four edges count, so a box in the right place but of the wrong size fails: with slack 2, a
// left edge at 12 passes for 10 and one at 13 does not.
bool PdfPages::near(const QRect& actual, const QRect& expected, int slack) {
    return qAbs(actual.left() - expected.left()) <= slack &&
           qAbs(actual.top() - expected.top()) <= slack &&
           qAbs(actual.right() - expected.right()) <= slack &&
           qAbs(actual.bottom() - expected.bottom()) <= slack;
}

QString PdfPages::describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
