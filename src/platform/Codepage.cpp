/*
 * Converts between QString and CP949 bytes through iconv, one character at a time, so that one bad
 * character costs a replacement mark and not the whole text. Encoding, field cutting and the
 * encodability test share one loop; the trimmed readings build on the plain decoding. If iconv
 * cannot open the conversion, encoding gives "?" for each character and decoding keeps just the
 * ASCII bytes.
 */
#include "platform/Codepage.h"

#include <iconv.h>

#include <cerrno>

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one unit of input; false when the converter refuses it.
    bool convert(const QByteArray& in, QByteArray& out) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return false;
        // Returns the descriptor to its initial state, so a unit refused earlier cannot affect
        // this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* inPtr = const_cast<char*>(in.constData());
        size_t inLeft = static_cast<size_t>(in.size());
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return false;
        if (inLeft != 0)
            return false;
        // Output is appended after every check has passed; decode relies on a refused pair leaving
        // its text untouched.
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        return true;
    }

  private:
    iconv_t cd_;
};

// Encodes character by character, so that a character is either wholly in or wholly out.
QByteArray encodeChars(const QString& text, int maxBytes, bool* complete) {
    Converter conv("CP949", "UTF-8");
    QByteArray result;
    *complete = true;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is one character and must reach toUtf8 whole.
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray encoded;
        if (!conv.convert(text.mid(i, len).toUtf8(), encoded) || encoded.isEmpty()) {
            encoded = "?";
            *complete = false;
        }
        // A negative limit means none. The loop stops at the first character that does not fit, so
        // later, narrower ones do not move up.
        if (maxBytes >= 0 && result.size() + encoded.size() > maxBytes)
            break;
        result.append(encoded);
        i += len;
    }
    return result;
}

}  // namespace

QByteArray Cp949::encode(const QString& text) {
    bool complete = true;
    return encodeChars(text, -1, &complete);
}

QByteArray Cp949::encodeField(const QString& text, int width) {
    bool complete = true;
    QByteArray bytes = encodeChars(text, width, &complete);
    // With width 3, "가나" keeps "가" (2 bytes), since "나" would make 4, and gets one blank.
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

bool Cp949::canEncode(const QString& text) {
    bool complete = true;
    encodeChars(text, -1, &complete);
    return complete;
}

QString Cp949::decode(const QByteArray& bytes) {
    Converter conv("UTF-8", "CP949");
    QByteArray utf8;
    for (int i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte < 0x80) {
            utf8.append(bytes.at(i));
            ++i;
            continue;
        }
        // A refused pair skips one byte, not two, so that reading resumes at the next byte: FF 41
        // gives U+FFFD and then "A".
        if (i + 1 < bytes.size() && conv.convert(bytes.mid(i, 2), utf8)) {
            i += 2;
            continue;
        }
        utf8.append("\xEF\xBF\xBD");
        ++i;
    }
    return QString::fromUtf8(utf8);
}

QString trimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

QString Cp949::decodeTrimmed(const QByteArray& bytes) {
    QString text = decode(bytes);
    // NULs go first; in "AB \0\0" they would otherwise shield the blank from trimming.
    text.remove(QChar(u'\0'));
    return trimBlanks(text);
}

QString Cp949::decodeBlankTrimmed(const QByteArray& bytes) {
    return trimBlanks(decode(bytes));
}
