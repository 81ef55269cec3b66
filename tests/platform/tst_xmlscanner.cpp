/*
 * Runs small XML documents through the scanner and compares its token stream with a readable line
 * of text. A table of inputs covers accepted syntax and the places where scanning must stop. Two
 * further tests check a document of about 1.5 million bytes and the position given in an error
 * message. The calling pattern is the same in each: call next until atEnd, which also becomes true
 * after an error.
 */
#include <QtTest>

#include "platform/workbook/XmlScanner.h"

namespace {

// The tokens as "<name a=v>", "</name>", "'text'"; "!error" ends it.
QString tokens(const QByteArray& xml) {
    // The buffer is declared before the scanner that reads from it, so it is destroyed after it.
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    XmlScanner scanner(&buffer);
    QStringList out;
    while (!scanner.atEnd()) {
        switch (scanner.next()) {
            case XmlScanner::Token::StartElement: {
                QString tag = u'<' + QString::fromUtf8(scanner.name());
                // For each name the plain attribute is printed before the prefixed one, whatever
                // their order in the source: r:id='7' id="8" gives "id=8 :id=7". Other attributes,
                // such as xmlns:x, do not show.
                for (const char* name : {"a", "id"}) {
                    // A null raw value means the attribute is absent; an empty value would still
                    // be printed.
                    if (!scanner.rawAttribute(name).isNull())
                        tag += QStringLiteral(" %1=%2").arg(name, scanner.attribute(name));
                    if (!scanner.rawAttribute(name, true).isNull())
                        tag += QStringLiteral(" :%1=%2").arg(name, scanner.attribute(name, true));
                }
                out << tag + u'>';
                break;
            }
            case XmlScanner::Token::EndElement:
                out << QStringLiteral("</%1>").arg(QString::fromUtf8(scanner.name()));
                break;
            case XmlScanner::Token::Text:
                out << u'\'' + scanner.text() + u'\'';
                break;
            case XmlScanner::Token::Invalid:
                out << QStringLiteral("!error");
                break;
            // Tokens without a printed form are passed over.
            default:
                break;
        }
    }
    return out.join(u' ');
}

}  // namespace

class TestXmlScanner : public QObject {
    Q_OBJECT
  private slots:
    void scans_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        // A self-closing element gives a start and an end token, and the line break before the
        // root gives no text.
        QTest::newRow("declaration, self-closing")
            << QByteArray("<?xml version=\"1.0\"?>\n<r><c a=\"1\"/></r>")
            << "<r> <c a=1> </c> </r>";
        QTest::newRow("prefixes") << QByteArray("<x:r xmlns:x=\"u\"><x:c r:id='7' id=\"8\"/></x:r>")
                                  << "<r> <c id=8 :id=7> </c> </r>";
        // The attribute is decoded, but the space inside the second reference makes it malformed.
        // The error replaces the whole text, so the valid A before it is not reported either.
        QTest::newRow("entities") << QByteArray("<r a=\"&lt;&amp;&quot;\">&#65;&#x AC00;</r>")
                                  << "<r a=<&\"> !error";
        QTest::newRow("references")
            << QByteArray("<r>&#65;&#xAC00;&apos;&gt;</r>") << "<r> 'A가'>' </r>";
        QTest::newRow("unknown entity") << QByteArray("<r>&nbsp;</r>") << "<r> !error";
        QTest::newRow("quoted >") << QByteArray("<r a=\"x>y\">t</r>") << "<r a=x>y> 't' </r>";
        QTest::newRow("comment, CDATA")
            << QByteArray("<r><!-- <c> --><![CDATA[<&>]]></r>") << "<r> '<&>' </r>";
        QTest::newRow("line ends") << QByteArray("<r>a\r\nb\rc</r>") << "<r> 'a\nb\nc' </r>";
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF<r/>") << "<r> </r>";
        QTest::newRow("mismatched") << QByteArray("<r><c></r></c>") << "<r> <c> !error";
        // Text before the cut is still delivered; the error comes after it because two elements
        // remain open.
        QTest::newRow("cut short") << QByteArray("<r><c>text") << "<r> <c> 'text' !error";
        QTest::newRow("cut inside a tag") << QByteArray("<r><c a=\"1") << "<r> !error";
        QTest::newRow("text outside") << QByteArray("<r/>tail") << "<r> </r> !error";
        QTest::newRow("two roots") << QByteArray("<r/><r/>") << "<r> </r> !error";
        QTest::newRow("no element") << QByteArray("  ") << "!error";
        // A document type is refused at once, so the entity it declares is never expanded.
        QTest::newRow("doctype") << QByteArray("<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>")
                                 << "!error";
        QTest::newRow("unquoted attribute") << QByteArray("<r a=1/>") << "!error";
        // The length is given because the text contains zero bytes, at which the constructor would
        // otherwise stop.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0r\0/\0>\0", 10) << "!error";
    }
    void scans() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        QCOMPARE(tokens(xml), expected);
    }

    void readsAcrossChunks() {
        QByteArray xml = "<sheet>";
        // Cell 0 is <c r="A0"><v>&#44032;0</v></c>. Tens of thousands of these put tags,
        // attributes and references across the boundaries of whatever pieces the scanner reads.
        for (int i = 0; i < 40000; ++i)
            xml += "<c r=\"A" + QByteArray::number(i) + "\"><v>&#" +
                   QByteArray::number(0xAC00 + i % 100) + ";" + QByteArray::number(i) + "</v></c>";
        xml += "</sheet>";
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        XmlScanner scanner(&buffer);
        int cells = 0;
        QString last;
        QByteArray lastRef;
        while (!scanner.atEnd()) {
            scanner.next();
            if (scanner.isStart("c")) {
                ++cells;
                lastRef = scanner.rawAttribute("r").toByteArray();
            } else if (scanner.isStart("v")) {
                last = scanner.readElementText();
            }
        }
        QVERIFY2(!scanner.hasError(), qPrintable(scanner.errorString()));
        QCOMPARE(cells, 40000);
        QCOMPARE(lastRef, QByteArray("A39999"));
        // For i = 39999 the remainder by 100 is 99, so the last text is the character 0xAC00 + 99
        // followed by 39999.
        QCOMPARE(last, QString(QChar(0xAC00 + 99)) + "39999");
    }

    void errorNamesTheByte() {
        QBuffer buffer;
        buffer.setData("<r><c></d></r>");
        buffer.open(QIODevice::ReadOnly);
        XmlScanner scanner(&buffer);
        while (!scanner.atEnd())
            scanner.next();
        QVERIFY(scanner.hasError());
        // <r> fills bytes 0 to 2 and <c> bytes 3 to 5, so the wrong end tag starts at byte 6.
        QVERIFY2(
            scanner.errorString().contains("</d>") && scanner.errorString().contains("at byte 6"),
            qPrintable(scanner.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestXmlScanner)
#include "tst_xmlscanner.moc"
