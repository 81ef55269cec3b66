/*
 * Turns a card side value into the bytes of a layout file in three stages, each calling the one
 * before: `lines` builds the text lines, `encode` converts them to CP949, and `save` hands the
 * bytes to an atomic write. A refused text ends the work in the first stage, so nothing reaches
 * the disk. Each line is put together by a LineBuilder, which holds a refusal back until the line
 * is added; the order of its calls is the order of the fields in the file.
 */
#include "cardform/CardFormWriter.h"

#include <QDir>
#include <QFileInfo>

#include "cardform/NumberForms.h"
#include "platform/Codepage.h"
#include "platform/RecordFile.h"

namespace CardFormText {

bool isStorable(QStringView text) {
    // An empty text passes and is stored as nothing between two "#".
    return !text.contains(u'#') && !text.contains(u'\r') && !text.contains(u'\n');
}

QString refusalMessage() {
    return QStringLiteral("글자에는 \"#\" 문자나 줄바꿈을 넣을 수 없습니다.");
}

}  // namespace CardFormText

namespace {

// One line being put together; remembers the first text that cannot be stored.
class LineBuilder {
  public:
    explicit LineBuilder(const QString& objectName) : objectName_(objectName) {}

    LineBuilder& text(const QString& value) {
        // A refused value is still appended, which does no harm because addTo stops before
        // joining. The object name doubles as the refusal mark, so it must not be empty.
        if (!CardFormText::isStorable(value) && refused_.isEmpty())
            refused_ = objectName_;
        fields_.append(value);
        return *this;
    }
    LineBuilder& number(qint64 value) {
        fields_.append(QString::number(value));
        return *this;
    }
    LineBuilder& box(const CardBox& box) {
        for (const float value : {box.left, box.top, box.width, box.height})
            fields_.append(NumberForms::positionText(value));
        return *this;
    }
    // Adds the line to `lines` unless a text was refused; false then.
    bool addTo(QStringList& lines, bool closingHash, QString* refused) const {
        // On a refusal `lines` stays untouched and `refused` is written without a null test, so
        // the caller must pass a valid pointer.
        if (!refused_.isEmpty()) {
            *refused = refused_;
            return false;
        }
        QString line = fields_.join(u'#');
        // The head line needs this: its reading rule takes a field only when a "#" closes it, so
        // the fourth field would be lost without one. Item lines end in their last field instead.
        if (closingHash)
            line += u'#';
        lines.append(line);
        return true;
    }

  private:
    QString objectName_;
    QStringList fields_;
    QString refused_;
};

}  // namespace

std::optional<QStringList> CardFormWriter::lines(const CardSide& side, AppError* error) {
    QStringList out;
    QString refused;
    // Captures by reference, so it sees the object name that addTo puts in `refused` just before
    // the call.
    auto fail = [&]() -> std::optional<QStringList> {
        if (error) {
            *error = {RefusedText,
                      QStringLiteral("%1: %2").arg(refused, CardFormText::refusalMessage())};
        }
        return std::nullopt;
    };

    const CardFormHead& head = side.head;
    if (!LineBuilder(QStringLiteral("HEAD"))
             .text(head.sides)
             .text(head.direction)
             .text(head.msEncode)
             .text(head.msField)
             .addTo(out, true, &refused))
        return fail();

    // Written even for an empty path, as "BACKGROUND#BACKGROUND#", while an empty picture or text
    // slot gets no line.
    if (!LineBuilder(QStringLiteral("BACKGROUND"))
             .text(QStringLiteral("BACKGROUND"))
             .text(QStringLiteral("BACKGROUND"))
             .text(trimBlanks(side.background.path))
             .addTo(out, false, &refused))
        return fail();

    for (int slot = 0; slot < CardSide::PictureSlots; ++slot) {
        const auto& picture = side.pictures[slot];
        if (!picture)
            continue;
        // Slots count from 0 and names from 1: slot 0 is IMAGE1, slot 9 is IMAGE10.
        const QString name = QStringLiteral("IMAGE%1").arg(slot + 1);
        if (!LineBuilder(name)
                 .text(QStringLiteral("IMAGE"))
                 .text(name)
                 .box(picture->box)
                 .text(trimBlanks(picture->path))
                 .addTo(out, false, &refused))
            return fail();
    }

    for (int slot = 0; slot < CardSide::TextSlots; ++slot) {
        const auto& text = side.texts[slot];
        // A caption of blanks only is not empty and passes; a variable text then stores it trimmed
        // to an empty last field.
        if (!text || text->caption.isEmpty())
            continue;
        const QString name = QStringLiteral("LABEL%1").arg(slot + 1);
        LineBuilder line(name);
        // A variable text has its data field as an extra third field, so every later field sits
        // one place further on than in a static text.
        if (text->isVariable())
            line.text(QStringLiteral("VARIABLE")).text(name).text(text->field);
        else
            line.text(QStringLiteral("STATIC")).text(name);
        line.number(text->align)
            .box(text->box)
            .text(text->fontName)
            .text(NumberForms::systemText(text->fontSize))
            .number(text->style())
            .number(text->foreColor)
            .number(text->backColor)
            .text(text->isVariable() ? trimBlanks(text->caption) : text->caption);
        if (!line.addTo(out, false, &refused))
            return fail();
    }

    if (const auto& barcode = side.barcode) {
        // BARCOD1 only names the object in a refusal. The line itself carries no object name: the
        // symbology follows the kind word directly.
        if (!LineBuilder(QStringLiteral("BARCOD1"))
                 .text(QStringLiteral("BARCODE"))
                 .number(barcode->symbology)
                 .box(barcode->box)
                 .number(barcode->dot)
                 .text(barcode->field)
                 .text(barcode->formula)
                 .text(barcode->fixedText)
                 .number(barcode->backColor)
                 .text(barcode->sample)
                 .text(trimBlanks(barcode->printedWidth))
                 .text(trimBlanks(barcode->printedHeight))
                 .number(barcode->direction)
                 .addTo(out, false, &refused))
            return fail();
    }

    if (const auto& photo = side.photo) {
        // The result needs no check: the texts are fixed words and the box holds only numbers, so
        // nothing here can be refused.
        LineBuilder(QStringLiteral("PHOTO"))
            .text(QStringLiteral("PHOTO"))
            .text(QStringLiteral("PHOTO"))
            .box(*photo)
            .addTo(out, false, &refused);
    }
    return out;
}

std::optional<QByteArray> CardFormWriter::encode(const CardSide& side, AppError* error) {
    const auto text = lines(side, error);
    if (!text)
        return std::nullopt;
    QByteArray bytes;
    for (const QString& line : *text) {
        bytes += Cp949::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool CardFormWriter::save(const QString& path, const CardSide& side, AppError* error) {
    const auto bytes = encode(side, error);
    if (!bytes)
        return false;
    const QFileInfo info(path);
    // Tested before writing so that a missing folder is reported as a path that was not found. A
    // relative path is resolved against the current directory.
    if (!QDir(info.absolutePath()).exists()) {
        if (error)
            *error = AppError::pathNotFound(path);
        return false;
    }
    return RecordFile::writeAtomically(path, *bytes, error);
}
