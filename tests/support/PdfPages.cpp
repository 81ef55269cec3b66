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
    file.close();
    arguments.replaceInStrings("@in", input);
    arguments.replaceInStrings("@dir", dir.path());
    QProcess process;
    process.start(program, arguments);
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
        if (line.startsWith(name + ":"))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

}  // namespace

QImage PdfPages::rasterise(const QByteArray& pdf, int dotsPerInch) {
    QTemporaryDir dir;
    if (!runOn(pdf, "pdftoppm",
               {"-r", QString::number(dotsPerInch), "-png", "-singlefile", "@in", "@dir/page"},
               dir))
        return {};
    return QImage(dir.path() + "/page.png").convertToFormat(QImage::Format_RGB32);
}

QSizeF PdfPages::pageSize(const QByteArray& pdf) {
    static const QRegularExpression form(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const auto match = form.match(infoField(pdf, "Page size"));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

int PdfPages::pageCount(const QByteArray& pdf) {
    bool ok = false;
    const int pages = infoField(pdf, "Pages").toInt(&ok);
    return ok ? pages : -1;
}

QRect PdfPages::boundsOf(const QImage& picture, const QColor& colour, int tolerance) {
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

QList<PdfPages::PdfWord> PdfPages::words(const QByteArray& pdf) {
    QTemporaryDir dir;
    const auto out = runOn(pdf, "pdftotext", {"-bbox", "@in", "-"}, dir);
    QList<PdfWord> list;
    if (!out)
        return list;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    int page = 0;
    for (const QString& line : QString::fromUtf8(*out).split(u'\n')) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto match = word.match(line);
        if (!match.hasMatch())
            continue;
        QString text = match.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        // Qt's PDF writer gives the blank of an embedded font the text U+0001: a word then
        // holds its blanks as control characters.
        for (QChar& c : text) {
            if (c.unicode() < 0x20)
                c = u' ';
        }
        const double x1 = match.captured(1).toDouble();
        const double y1 = match.captured(2).toDouble();
        list << PdfWord{text,
                        QRectF(QPointF(x1, y1),
                               QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                        page};
    }
    return list;
}

QString PdfPages::pageText(const QByteArray& pdf, int page) {
    QStringList texts;
    for (const PdfWord& w : words(pdf)) {
        if (w.page == page)
            texts << w.text;
    }
    return texts.join(u' ');
}
