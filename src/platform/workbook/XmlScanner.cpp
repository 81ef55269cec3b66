/*
 * Splits UTF-8 XML from a QIODevice into tokens, one for each call of next(). Bytes gather in
 * buffer_ through fill(), and pos_ marks where the next token starts; scanMarkup and scanText find
 * its end, reading on as needed. Names, raw text and attribute values are views into buffer_, so a
 * caller must copy what it needs before the next call. The open elements are kept as a stack,
 * against which each end tag is checked. An error goes through fail(), which sets the token to
 * Invalid.
 */
#include "platform/workbook/XmlScanner.h"

#include <cstring>

namespace {

// Both the size of one read and the amount of used bytes next() lets gather before dropping them.
constexpr qsizetype chunkSize = 64 * 1024;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// True for an empty view as well.
bool allSpace(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (!isSpace(c))
            return false;
    }
    return true;
}

// "r:id" gives "id"; a name without a prefix comes back unchanged.
QByteArrayView localPart(QByteArrayView name) {
    const qsizetype colon = name.lastIndexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

// The euro sign 0x20AC takes the third branch and gives E2 82 AC. The code must be at most
// 0x10FFFF and no surrogate, which resolve() checks before calling.
void appendUtf8(QByteArray* out, char32_t code) {
    if (code < 0x80) {
        out->append(static_cast<char>(code));
    } else if (code < 0x800) {
        out->append(static_cast<char>(0xC0 | (code >> 6)));
        out->append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->append(static_cast<char>(0xE0 | (code >> 12)));
        out->append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->append(static_cast<char>(0xF0 | (code >> 18)));
        out->append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out->append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

XmlScanner::XmlScanner(QIODevice* device) : device_(device) {}

// May reallocate buffer_, which invalidates views taken before. Positions stay valid, because
// bytes are only added at the end.
bool XmlScanner::fill() {
    if (deviceDone_)
        return false;
    const qsizetype old = buffer_.size();
    buffer_.resize(old + chunkSize);
    const qint64 n = device_->read(buffer_.data() + old, chunkSize);
    // Cuts the buffer back to what arrived. Both 0 and -1 count as the end, so a device error
    // looks like a short document here and the caller has to ask the device's side about it.
    buffer_.resize(old + (n > 0 ? n : 0));
    if (n <= 0)
        deviceDone_ = true;
    return n > 0;
}

// False means the device ended first; the bytes that did arrive are still in the buffer.
bool XmlScanner::available(qsizetype count) {
    while (buffer_.size() - pos_ < count) {
        if (!fill())
            return false;
    }
    return true;
}

qsizetype XmlScanner::find(char c, qsizetype from) {
    for (;;) {
        if (from < buffer_.size()) {
            const void* hit = std::memchr(buffer_.constData() + from, c,
                                          static_cast<size_t>(buffer_.size() - from));
            if (hit)
                return static_cast<const char*>(hit) - buffer_.constData();
        }
        // Bytes already searched are not searched again once more have arrived.
        from = buffer_.size();
        if (!fill())
            return -1;
    }
}

qsizetype XmlScanner::find(QByteArrayView needle, qsizetype from) {
    for (;;) {
        const qsizetype hit = QByteArrayView(buffer_).indexOf(needle, from);
        if (hit >= 0)
            return hit;
        // A needle may be split between two chunks. With 100 bytes held and "-->" wanted, the
        // search resumes at 98, so "--" at the end is still matched with a ">" to come.
        from = qMax(from, buffer_.size() - needle.size() + 1);
        if (!fill())
            return -1;
    }
}

// The ">" that ends a tag, passing over quoted attribute values.
qsizetype XmlScanner::findTagEnd(qsizetype from) {
    // Holds the quote that is open, or 0. In <a b="x>y"> the first ">" lies inside quotes and is
    // passed over, and only the same kind of quote closes the value.
    char quote = 0;
    for (qsizetype i = from;; ++i) {
        if (i >= buffer_.size() && !fill())
            return -1;
        const char c = buffer_.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
}

XmlScanner::Token XmlScanner::fail(const QString& message) {
    // pos_ still stands at the start of the token that failed, and consumed_ adds the bytes
    // already dropped, so the number counts from the start of the part.
    error_ = QStringLiteral("%1 at byte %2").arg(message).arg(consumed_ + pos_);
    token_ = Token::Invalid;
    return token_;
}

XmlScanner::Token XmlScanner::next() {
    if (atEnd())
        return token_;
    // <a/> gives a start and then, on the next call, an end, so callers see the same pair as for
    // <a></a>. name_ still holds the element's name.
    if (pendingEnd_) {
        pendingEnd_ = false;
        token_ = Token::EndElement;
        return token_;
    }
    // The place where used bytes are dropped, between two tokens, so it also ends the life of the
    // views given out before. Waiting for more than one chunk avoids moving the rest of the buffer
    // for each small token.
    if (pos_ > chunkSize) {
        buffer_.remove(0, pos_);
        consumed_ += pos_;
        pos_ = 0;
    }
    if (!started_) {
        started_ = true;
        // The result is not needed: a document shorter than four bytes just gives a shorter head.
        available(4);
        const QByteArrayView head =
            QByteArrayView(buffer_).first(qMin<qsizetype>(4, buffer_.size()));
        // A UTF-8 byte order mark is skipped. The marks of UTF-16 are refused, and so is a zero
        // byte, which UTF-16 text without a mark shows at once: "<" is 3C 00 there.
        if (head.startsWith("\xEF\xBB\xBF"))
            pos_ = 3;
        else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") || head.contains('\0'))
            return fail(QStringLiteral("the text is not UTF-8"));
    }
    for (;;) {
        if (pos_ >= buffer_.size() && !fill()) {
            // The end of the data is the end of the document only when all elements are closed and
            // there was at least one.
            if (!openStarts_.isEmpty())
                return fail(QStringLiteral("the part ends inside an element (cut short)"));
            if (!rootSeen_)
                return fail(QStringLiteral("the part holds no element"));
            token_ = Token::EndOfDocument;
            return token_;
        }
        // None: blanks outside the document's element, a comment or an instruction.
        const Token found = buffer_.at(pos_) == '<' ? scanMarkup() : scanText();
        if (found != Token::None)
            return found;
    }
}

XmlScanner::Token XmlScanner::scanText() {
    // Text runs up to the next "<" or to the end of the data, so the whole run is in the buffer
    // before it is looked at.
    qsizetype end = find('<', pos_);
    if (end < 0)
        end = buffer_.size();
    // Taken after find(), which may have moved the buffer.
    const QByteArrayView raw = QByteArrayView(buffer_).sliced(pos_, end - pos_);
    if (openStarts_.isEmpty()) {
        if (!allSpace(raw))
            return fail(QStringLiteral("text stands outside the document's element"));
        pos_ = end;
        return Token::None;
    }
    // text_ is filled only when there is something to resolve, an "&" or a carriage return. Other
    // text stays a view in rawText_, without a copy.
    decoded_ = raw.contains('&') || raw.contains('\r');
    rawText_ = raw;
    if (decoded_ && !resolve(raw, &text_))
        return fail(QStringLiteral("an unknown entity or character reference"));
    pos_ = end;
    token_ = Token::Text;
    return token_;
}

XmlScanner::Token XmlScanner::scanMarkup() {
    if (!available(2))
        return fail(QStringLiteral("the part ends inside a tag (cut short)"));
    const char kind = buffer_.at(pos_ + 1);
    if (kind == '?') {
        const qsizetype end = find("?>", pos_ + 2);
        if (end < 0)
            return fail(QStringLiteral("the part ends inside an instruction (cut short)"));
        pos_ = end + 2;
        return Token::None;
    }
    if (kind == '!') {
        // Nine bytes are the length of "<![CDATA[". If fewer are left, the comparisons below just
        // do not match, so the result can be ignored.
        available(9);
        const QByteArrayView rest = QByteArrayView(buffer_).sliced(pos_);
        if (rest.startsWith("<!--")) {
            // Starts behind the opening "<!--", so its dashes cannot count as part of the closing
            // "-->".
            const qsizetype end = find("-->", pos_ + 4);
            if (end < 0)
                return fail(QStringLiteral("the part ends inside a comment (cut short)"));
            pos_ = end + 3;
            return Token::None;
        }
        if (rest.startsWith("<![CDATA[")) {
            if (openStarts_.isEmpty())
                return fail(QStringLiteral("text stands outside the document's element"));
            const qsizetype end = find("]]>", pos_ + 9);
            if (end < 0)
                return fail(QStringLiteral("the part ends inside a CDATA section (cut short)"));
            decoded_ = false;
            // Cut from buffer_ anew, since find() may have moved the buffer under `rest`. Marked
            // as not decoded, because "&" has no special meaning inside CDATA.
            rawText_ = QByteArrayView(buffer_).sliced(pos_ + 9, end - pos_ - 9);
            pos_ = end + 3;
            token_ = Token::Text;
            return token_;
        }
        return fail(QStringLiteral("a document type declaration, which a workbook never has"));
    }
    // An end tag has no attributes, so the first ">" closes it. A start tag may hold ">" within a
    // quoted value.
    const qsizetype end = kind == '/' ? find('>', pos_ + 2) : findTagEnd(pos_ + 1);
    if (end < 0)
        return fail(QStringLiteral("the part ends inside a tag (cut short)"));
    return kind == '/' ? scanEndTag(end) : scanStartTag(end);
}

XmlScanner::Token XmlScanner::scanStartTag(qsizetype end) {
    // The bytes between "<" and ">". For <c r="A1"/> that is c r="A1"/ and `body` leaves out the
    // slash.
    const QByteArrayView tag = QByteArrayView(buffer_).sliced(pos_ + 1, end - pos_ - 1);
    const bool selfClosing = tag.endsWith('/');
    const QByteArrayView body = selfClosing ? tag.chopped(1) : tag;
    qsizetype i = 0;
    while (i < body.size() && !isSpace(body.at(i)))
        ++i;
    const QByteArrayView name = body.first(i);
    if (name.isEmpty())
        return fail(QStringLiteral("a tag without a name"));
    if (openStarts_.isEmpty() && rootSeen_)
        return fail(QStringLiteral("a second element after the document's element"));

    attributes_.clear();
    for (;;) {
        while (i < body.size() && isSpace(body.at(i)))
            ++i;
        if (i >= body.size())
            break;
        const qsizetype nameStart = i;
        while (i < body.size() && body.at(i) != '=' && !isSpace(body.at(i)))
            ++i;
        const QByteArrayView attributeName = body.sliced(nameStart, i - nameStart);
        while (i < body.size() && isSpace(body.at(i)))
            ++i;
        if (attributeName.isEmpty() || i >= body.size() || body.at(i) != '=')
            return fail(QStringLiteral("an attribute without a value in <%1>")
                            .arg(QString::fromUtf8(name)));
        ++i;
        while (i < body.size() && isSpace(body.at(i)))
            ++i;
        if (i >= body.size() || (body.at(i) != '"' && body.at(i) != '\''))
            return fail(QStringLiteral("an attribute value without quotes in <%1>")
                            .arg(QString::fromUtf8(name)));
        const char quote = body.at(i++);
        const qsizetype valueStart = i;
        // Only the quote that opened the value closes it, so the other kind may stand inside.
        while (i < body.size() && body.at(i) != quote)
            ++i;
        if (i >= body.size())
            return fail(QStringLiteral("an attribute value without its closing quote"));
        // The value is kept raw, and attribute() resolves entities when asked. r:id is stored as
        // "id" with the prefix flag set, which keeps it apart from a plain id.
        attributes_.append({localPart(attributeName), body.sliced(valueStart, i - valueStart),
                            attributeName.contains(':')});
        ++i;
    }
    rootSeen_ = true;
    if (selfClosing) {
        // Not put on the stack: next() makes the end itself, and no end tag will come to take the
        // name off.
        pendingEnd_ = true;
    } else {
        // The names lie end to end in one array, with their starts beside it: inside
        // <worksheet><row> that is "worksheetrow" with 0 and 9. They are copied because the tag's
        // bytes may be dropped while the element is open.
        openStarts_.append(openNames_.size());
        openNames_.append(name);
    }
    name_ = localPart(name);
    pos_ = end + 1;
    token_ = Token::StartElement;
    return token_;
}

XmlScanner::Token XmlScanner::scanEndTag(qsizetype end) {
    QByteArrayView name = QByteArrayView(buffer_).sliced(pos_ + 2, end - pos_ - 2);
    // Blanks are allowed before the ">", as in </row >.
    while (!name.isEmpty() && isSpace(name.back()))
        name.chop(1);
    // The innermost open name runs from the last start to the end of the array. The comparison
    // includes the prefix, so </x:row> does not close <row>.
    if (openStarts_.isEmpty() || QByteArrayView(openNames_).sliced(openStarts_.last()) != name)
        return fail(QStringLiteral("the end tag </%1> closes no open element")
                        .arg(QString::fromUtf8(name)));
    // Takes the name off the stack: "worksheetrow" cut at 9 leaves "worksheet".
    openNames_.truncate(openStarts_.takeLast());
    attributes_.clear();
    name_ = localPart(name);  // in the buffer, valid until the next token
    pos_ = end + 1;
    token_ = Token::EndElement;
    return token_;
}

// Gives a null view when the attribute is missing, which isEmpty() does not tell from an empty
// value. The view lasts until the next token.
QByteArrayView XmlScanner::rawAttribute(QByteArrayView localName, bool prefixed) const {
    for (const Attribute& attribute : attributes_) {
        if (attribute.name == localName && attribute.prefixed == prefixed)
            return attribute.value;
    }
    return {};
}

QString XmlScanner::attribute(QByteArrayView localName, bool prefixed) const {
    const QByteArrayView raw = rawAttribute(localName, prefixed);
    QString value;
    // An entity that cannot be resolved is no error in an attribute: the value is then given as it
    // was written.
    if (!resolve(raw, &value))
        value = QString::fromUtf8(raw);
    return value;
}

// To be called right after a start token; it consumes the matching end tag. Pieces split by a
// comment or a CDATA section are joined, and child elements are left out with their text. If the
// document breaks off, it returns what it has, and the error shows in the scanner.
QString XmlScanner::readElementText() {
    QString text;
    while (!atEnd()) {
        switch (next()) {
            case Token::StartElement:
                skipElement();
                break;
            case Token::Text:
                text += this->text();
                break;
            case Token::EndElement:
                return text;
            default:
                break;
        }
    }
    return text;
}

void XmlScanner::skipElement() {
    // The element whose start was just read counts as open. A self-closing one works too, as its
    // end is still pending and brings depth to 0.
    int depth = 1;
    while (depth > 0 && !atEnd()) {
        const Token token = next();
        if (token == Token::StartElement)
            ++depth;
        else if (token == Token::EndElement)
            --depth;
    }
}

// Entities and character references resolved; line ends read as "\n", as XML wants.
bool XmlScanner::resolve(QByteArrayView raw, QString* out) {
    if (!raw.contains('&') && !raw.contains('\r')) {
        *out = QString::fromUtf8(raw);
        return true;
    }
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '\r') {
            bytes.append('\n');
            // A carriage return with a line feed becomes a single "\n", and one alone becomes "\n"
            // as well.
            if (i + 1 < raw.size() && raw.at(i + 1) == '\n')
                ++i;
            continue;
        }
        if (c != '&') {
            bytes.append(c);
            continue;
        }
        const qsizetype semicolon = raw.indexOf(';', i + 1);
        // The ";" must follow within 12 bytes of the "&". The longest code written without leading
        // zeros, &#x10FFFF; needs 9.
        if (semicolon < 0 || semicolon - i > 12)
            return false;
        const QByteArrayView entity = raw.sliced(i + 1, semicolon - i - 1);
        if (entity == "lt")
            bytes.append('<');
        else if (entity == "gt")
            bytes.append('>');
        else if (entity == "amp")
            bytes.append('&');
        else if (entity == "quot")
            bytes.append('"');
        else if (entity == "apos")
            bytes.append('\'');
        else if (entity.startsWith('#')) {
            const bool hex = entity.startsWith("#x");
            const QByteArrayView digits = entity.sliced(hex ? 2 : 1);
            uint code = 0;
            for (const char d : digits) {
                const int value = d >= '0' && d <= '9'          ? d - '0'
                                  : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                                  : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                                : -1;
                // Tested before the code grows: from at most 0x10FFFF, times 16 plus a digit still
                // fits in 32 bits, so a long row of digits cannot wrap round to a valid code.
                if (value < 0 || code > 0x10FFFF)
                    return false;
                // For "#x41" the code goes from 4 to 4 * 16 + 1 = 65, the letter A.
                code = code * (hex ? 16 : 10) + static_cast<uint>(value);
            }
            // Refuses a reference without digits, the zero character, codes beyond Unicode and
            // surrogates, which UTF-8 cannot hold.
            if (digits.isEmpty() || code == 0 || code > 0x10FFFF ||
                (code >= 0xD800 && code <= 0xDFFF))
                return false;
            appendUtf8(&bytes, code);
        } else {
            return false;
        }
        // The loop's own step then passes the ";". What was written for the entity is not scanned
        // again, so "&amp;lt;" gives "&lt;" and not "<".
        i = semicolon;
    }
    *out = QString::fromUtf8(bytes);
    return true;
}
