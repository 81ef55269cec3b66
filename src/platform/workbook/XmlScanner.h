#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>

// A streaming reader of the XML parts of a workbook package, in the manner of
// QXmlStreamReader but several times faster on large sheets: elements, attributes, text
// (entities and character references resolved, CDATA taken as text), comments and
// processing instructions skipped, nesting checked. Document type declarations are
// refused (a package part never has one). Names are compared without their prefix. Only
// UTF-8 parts are read.
class XmlScanner {
  public:
    enum class Token { None, StartElement, EndElement, Text, EndOfDocument, Invalid };

    explicit XmlScanner(QIODevice* device);

    Token next();
    Token token() const { return token_; }
    bool atEnd() const { return token_ == Token::EndOfDocument || token_ == Token::Invalid; }
    bool hasError() const { return token_ == Token::Invalid; }
    QString errorString() const { return error_; }

    // The current element's name without its prefix.
    QByteArrayView name() const { return name_; }
    bool isStart(QByteArrayView localName) const {
        return token_ == Token::StartElement && name_ == localName;
    }
    bool isEnd() const { return token_ == Token::EndElement; }
    // An attribute of the current start element by its name without prefix; `prefixed`
    // asks for one that has a prefix (the relationship id "r:id"). As written, and decoded.
    QByteArrayView rawAttribute(QByteArrayView localName, bool prefixed = false) const;
    QString attribute(QByteArrayView localName, bool prefixed = false) const;

    // The text of a Text token.
    QString text() const { return decoded_ ? text_ : QString::fromUtf8(rawText_); }
    // At a start element: the text it holds, up to its end element (child elements are
    // passed over).
    QString readElementText();
    // At a start element: passes over it and all it holds.
    void skipElement();

  private:
    struct Attribute {
        QByteArrayView name;  // without prefix
        QByteArrayView value;
        bool prefixed = false;
    };

    bool fill();
    bool available(qsizetype count);
    qsizetype find(char c, qsizetype from);
    qsizetype find(QByteArrayView needle, qsizetype from);
    qsizetype findTagEnd(qsizetype from);
    Token fail(const QString& message);
    Token scanText();
    Token scanMarkup();
    Token scanStartTag(qsizetype end);
    Token scanEndTag(qsizetype end);
    static bool resolve(QByteArrayView raw, QString* out);

    QIODevice* device_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qint64 consumed_ = 0;  // bytes dropped from the front of the buffer
    bool deviceDone_ = false;
    bool started_ = false;     // the start of the part was checked
    bool pendingEnd_ = false;  // a self-closing tag gives its end element next
    Token token_ = Token::None;
    QByteArrayView name_;
    QByteArrayView rawText_;  // text needing no resolving, else decoded_ and text_
    bool decoded_ = false;
    QString text_;
    QList<Attribute> attributes_;
    // Names of the open elements (with prefix), one after the other; where each starts.
    QByteArray openNames_;
    QList<qsizetype> openStarts_;
    bool rootSeen_ = false;
    QString error_;
};
