#pragma once

#include <QByteArray>
#include <QString>

// The Korean ANSI code page (CP949) in which settings and layout files are written.
class Cp949 {
  public:
    // A character CP949 cannot hold becomes "?".
    static QByteArray encode(const QString& text);
    // Exactly `width` bytes: cut at a character boundary, padded with blanks.
    static QByteArray encodeField(const QString& text, int width);
    // Bytes that are not CP949 become U+FFFD.
    static QString decode(const QByteArray& bytes);
    // The loaders' reading of a field: NUL characters dropped, blanks trimmed at both ends.
    static QString decodeTrimmed(const QByteArray& bytes);
    // The settings dialogs' reading of a field: blanks trimmed at both ends, nothing else.
    static QString decodeBlankTrimmed(const QByteArray& bytes);
    // Whether every character of the text has a CP949 form.
    static bool canEncode(const QString& text);
};

// Blanks (U+0020 only) removed at both ends, as the record readers trim.
QString trimBlanks(const QString& text);
