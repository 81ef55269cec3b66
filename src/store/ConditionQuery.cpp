#include "store/ConditionQuery.h"

#include <QScopeGuard>
#include <QVariant>

#include <algorithm>

#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/odbc/DbError.h"
#include "platform/odbc/SqlText.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

ConditionTable ConditionTable::userTable() {
    ConditionTable table{TableNames::UserTable, {}};
    for (int k = 1; k <= 10; ++k)
        table.columns << trimBlanks(shared().DataName[k]);
    table.columns << TableNames::Count << TableNames::InputDate << TableNames::IssueDate;
    if (shared().DataKey == QLatin1String("N"))
        table.columns << TableNames::AutoId;
    return table;
}

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Reads the text once from left to right; each rule that matches appends its part of the
// rebuilt statement. Nothing of the text reaches the statement except as a bound value or as
// a name of the table's own column list.
class Parser {
  public:
    // Keeps references to both arguments, so the table and the text must outlive the parser.
    // Position and parts are not reset, so one parser serves one call of statement() or
    // condition().
    Parser(const ConditionTable& table, const QString& text) : table_(table), text_(text) {
        for (const QString& c : table.columns) {
            // An empty name would compare equal at every position without consuming text, and
            // column() calls back() on the names, which needs at least one character.
            if (!c.isEmpty())
                columns_ << c;
        }
        // The longest first, so that "주민 번호" is not read as "주민" and a stray word.
        std::stable_sort(columns_.begin(), columns_.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
    }

    // Checks the fixed head, then leaves the rest to condition() at the position reached. "Select
    // * from USER_TBL" yields the plain SELECT with no values, while the same text ending in
    // "where" is refused there as an empty condition.
    BoundQuery statement() {
        expectKeyword("SELECT");
        if (!symbol(u"*"))
            refuseHere(QStringLiteral("* was expected"));
        expectKeyword("FROM");
        tableName();
        skipBlanks();
        if (atEnd())
            return {selectAll(), {}};
        if (!keyword("WHERE"))
            refuseHere(QStringLiteral("WHERE or the end was expected"));
        return condition();
    }

    // For 차수 >= 3 AND NOT (등록일자 IS NULL) the parts become WHERE, the quoted 차수, >=, ?, AND, NOT,
    // (, the quoted 등록일자, IS, NULL and ), and the value list holds 3. Without the check for the
    // end, text left over after a complete condition would be dropped silently and a different
    // query would run.
    BoundQuery condition() {
        skipBlanks();
        if (atEnd())
            refuse(QStringLiteral("the condition is empty"));
        parts_ << QStringLiteral("WHERE");
        orTerm();
        if (keyword("ORDER")) {
            expectKeyword("BY");
            parts_ << QStringLiteral("ORDER BY");
            orderItem();
            while (symbol(u",")) {
                // The comma is glued to the previous item, which may already carry ASC or DESC, so
                // joining the parts gives "a DESC, b".
                parts_.last() += u',';
                orderItem();
            }
        }
        skipBlanks();
        if (!atEnd())
            refuseHere(QStringLiteral("the end of the condition was expected"));
        return {selectAll() + u' ' + parts_.join(u' '), params_};
    }

  private:
    QString selectAll() const {
        return QStringLiteral("SELECT * FROM ") + quoteIdentifier(table_.name);
    }

    [[noreturn]] static void refuse(const QString& reason) {
        throw DbError(AppError::QueryRejected,
                      QStringLiteral("Condition not understood: ") + reason);
    }

    [[noreturn]] void refuseHere(const QString& reason) const {
        refuse(QStringLiteral("at \"") + excerpt(pos_) + QStringLiteral("\", ") + reason);
    }

    QString excerpt(qsizetype from) const {
        constexpr int shown = 40;
        const QString rest = text_.mid(from);
        if (rest.isEmpty())
            return QStringLiteral("(end)");
        return rest.size() > shown ? rest.left(shown) + QStringLiteral("…") : rest;
    }

    // Below what SQLite's own parser takes (it overflows near 95 levels), so that whatever
    // passes here also runs.
    static constexpr int maxNesting = 80;

    bool atEnd() const { return pos_ >= text_.size(); }
    // Past the end this gives a null QChar, which is no letter, digit, bracket or quote, so
    // callers may look ahead without testing the length.
    QChar peek(qsizetype ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_.at(pos_ + ahead) : QChar();
    }

    void skipBlanks() {
        while (!atEnd() && text_.at(pos_).isSpace())
            ++pos_;
    }

    // The word, in any letter case, and not the start of a longer word.
    bool keyword(const char* word) {
        // Blanks are consumed even when the word does not match; otherwise the position moves only
        // on a match, so a caller can try one keyword after another.
        skipBlanks();
        const QLatin1StringView w(word);
        if (text_.mid(pos_, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        if (isNameChar(peek(w.size())))
            return false;
        pos_ += w.size();
        return true;
    }

    void expectKeyword(const char* word) {
        if (!keyword(word))
            refuseHere(QLatin1StringView(word) + QStringLiteral(" was expected"));
    }

    bool symbol(QStringView s) {
        skipBlanks();
        if (!QStringView(text_).mid(pos_).startsWith(s))
            return false;
        pos_ += s.size();
        return true;
    }

    void expectSymbol(QStringView s) {
        if (!symbol(s))
            refuseHere(s.toString() + QStringLiteral(" was expected"));
    }

    // Accepts the bare name or the name in brackets. After a bare name the next character must not
    // continue a word, so USER_TBL2 is not taken for USER_TBL; after a bracketed one the closing
    // bracket must follow directly.
    void tableName() {
        skipBlanks();
        const qsizetype start = pos_;
        const QString& name = table_.name;
        const bool bracketed = peek() == u'[';
        const qsizetype at = bracketed ? pos_ + 1 : pos_;
        if (text_.mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
            const qsizetype end = at + name.size();
            if (bracketed ? end < text_.size() && text_.at(end) == u']'
                          : !(end < text_.size() && isNameChar(text_.at(end)))) {
                pos_ = bracketed ? end + 1 : end;
                return;
            }
        }
        pos_ = start;
        refuseHere(QStringLiteral("the table ") + name + QStringLiteral(" was expected"));
    }

    void orTerm() {
        andTerm();
        while (keyword("OR")) {
            parts_ << QStringLiteral("OR");
            andTerm();
        }
    }

    void andTerm() {
        notTerm();
        while (keyword("AND")) {
            parts_ << QStringLiteral("AND");
            notTerm();
        }
    }

    void notTerm() {
        // Each level is a call: an operator's text must not be able to spend the stack.
        if (depth_ > maxNesting)
            refuseHere(QStringLiteral("it nests deeper than %1 levels").arg(maxNesting));
        ++depth_;
        const auto leave = qScopeGuard([this] { --depth_; });
        if (keyword("NOT")) {
            parts_ << QStringLiteral("NOT");
            notTerm();
            return;
        }
        if (symbol(u"(")) {
            parts_ << QStringLiteral("(");
            orTerm();
            expectSymbol(u")");
            parts_ << QStringLiteral(")");
            return;
        }
        operand();
        test();
    }

    void test() {
        if (keyword("IS")) {
            parts_ << QStringLiteral("IS");
            if (keyword("NOT"))
                parts_ << QStringLiteral("NOT");
            expectKeyword("NULL");
            parts_ << QStringLiteral("NULL");
            return;
        }
        // A NOT between operand and test is valid only before LIKE, BETWEEN or IN; "a NOT = 1"
        // reaches the refusal below.
        const bool negated = keyword("NOT");
        if (negated)
            parts_ << QStringLiteral("NOT");
        if (keyword("LIKE")) {
            parts_ << QStringLiteral("LIKE");
            operand();
            // Said outright: PostgreSQL takes "\" as the escape unless told, SQLite none.
            parts_ << QStringLiteral("ESCAPE '\\'");
        } else if (keyword("BETWEEN")) {
            parts_ << QStringLiteral("BETWEEN");
            operand();
            // This AND belongs to BETWEEN and is consumed here, before the loop in andTerm() could
            // take it as the joining AND.
            expectKeyword("AND");
            parts_ << QStringLiteral("AND");
            operand();
        } else if (keyword("IN")) {
            parts_ << QStringLiteral("IN");
            expectSymbol(u"(");
            QStringList marks;
            do {
                skipBlanks();
                if (!value())
                    refuseHere(QStringLiteral("a value was expected"));
                // value() has just appended a question mark to the parts; it is taken back so that
                // the list can be written as one part. IN (1, 2) gives the part (?, ?), and the
                // bound values 1 and 2 keep their order.
                marks << parts_.takeLast();
            } while (symbol(u","));
            expectSymbol(u")");
            parts_ << u'(' + marks.join(QStringLiteral(", ")) + u')';
        } else if (negated) {
            refuseHere(QStringLiteral("LIKE, BETWEEN or IN was expected"));
        } else {
            comparison();
            operand();
        }
    }

    void comparison() {
        // Two-character operators first, so that "<=" is not read as "<".
        static const std::pair<const char16_t*, const char*> operators[] = {
            {u"<=", "<="}, {u">=", ">="}, {u"<>", "<>"}, {u"!=", "<>"},
            {u"==", "="},  {u"=", "="},   {u"<", "<"},   {u">", ">"},
        };
        // The right side is what goes into the statement: != is rebuilt as <> and == as =. A blank
        // inside an operator is not bridged, so "< =" reads as < and then fails at the operand.
        for (const auto& [written, rebuilt] : operators) {
            if (symbol(written)) {
                parts_ << QLatin1StringView(rebuilt);
                return;
            }
        }
        refuseHere(QStringLiteral("a comparison was expected"));
    }

    void operand() {
        skipBlanks();
        if (column() || value())
            return;
        if (peek() == u'[' || isNameChar(peek()))
            refuseUnknownName();
        refuseHere(QStringLiteral("a column or a value was expected"));
    }

    // A word or a bracketed name that is none of the columns.
    [[noreturn]] void refuseUnknownName() const {
        qsizetype end = pos_;
        if (text_.at(end) == u'[') {
            const qsizetype close = text_.indexOf(u']', end);
            if (close < 0)
                refuseHere(QStringLiteral("a [ that is not closed"));
            end = close + 1;
        } else {
            while (end < text_.size() && isNameChar(text_.at(end)))
                ++end;
        }
        refuse(u'"' + text_.mid(pos_, end - pos_) + QStringLiteral("\" is no column of ") +
               table_.name);
    }

    void orderItem() {
        skipBlanks();
        if (!column()) {
            if (peek() == u'[' || isNameChar(peek()))
                refuseUnknownName();
            refuseHere(QStringLiteral("a column was expected"));
        }
        if (keyword("ASC"))
            parts_.last() += QStringLiteral(" ASC");
        else if (keyword("DESC"))
            parts_.last() += QStringLiteral(" DESC");
    }

    bool column() {
        if (peek() == u'[') {
            // The text between the brackets must equal a whole column name apart from letter case;
            // blanks inside the brackets count. An unclosed bracket gives false here, and
            // operand() or orderItem() then words the refusal.
            const qsizetype close = text_.indexOf(u']', pos_);
            if (close < 0)
                return false;
            const QString inside = text_.mid(pos_ + 1, close - pos_ - 1);
            for (const QString& c : columns_) {
                if (inside.compare(c, Qt::CaseInsensitive) == 0) {
                    pos_ = close + 1;
                    parts_ << quoteColumn(table_.name, c);
                    return true;
                }
            }
            return false;
        }
        for (const QString& c : columns_) {
            if (text_.mid(pos_, c.size()).compare(c, Qt::CaseInsensitive) != 0)
                continue;
            // "사번" does not start "사번호"; a name that ends in a sign needs no such test.
            if (isNameChar(c.back()) && isNameChar(peek(c.size())))
                continue;
            pos_ += c.size();
            // The name is written as the column list spells it, not as the operator typed it.
            parts_ << quoteColumn(table_.name, c);
            return true;
        }
        return false;
    }

    bool value() {
        const QChar c = peek();
        if (c == u'\'' || c == u'"')
            return quoted(c);
        if (c.isDigit() || c == u'.' || c == u'+' || c == u'-')
            return number();
        if (keyword("NULL")) {
            bind(QVariant());
            return true;
        }
        return false;
    }

    // A doubled quote stands for one: 'it''s' binds it's. The other kind of quote is ordinary text
    // inside, and both kinds give a bound text value, so "abc" is not read as a column name.
    bool quoted(QChar quote) {
        const qsizetype start = pos_;
        QString content;
        for (qsizetype i = pos_ + 1; i < text_.size(); ++i) {
            if (text_.at(i) != quote) {
                content += text_.at(i);
                continue;
            }
            if (i + 1 < text_.size() && text_.at(i + 1) == quote) {
                content += quote;
                ++i;
                continue;
            }
            pos_ = i + 1;
            bind(content);
            return true;
        }
        pos_ = start;
        refuseHere(QStringLiteral("a quote that is not closed"));
    }

    // A number running into a letter, an underscore or a second point, as in 12ab or 1.2.3, gives
    // false with the position unmoved, and the caller refuses it.
    bool number() {
        qsizetype i = pos_;
        if (text_.at(i) == u'+' || text_.at(i) == u'-')
            ++i;
        qsizetype digits = 0;
        while (i < text_.size() && text_.at(i).isDigit()) {
            ++i;
            ++digits;
        }
        bool fraction = false;
        if (i < text_.size() && text_.at(i) == u'.') {
            fraction = true;
            ++i;
            while (i < text_.size() && text_.at(i).isDigit()) {
                ++i;
                ++digits;
            }
        }
        if (digits == 0 || (i < text_.size() && (isNameChar(text_.at(i)) || text_.at(i) == u'.')))
            return false;
        const QString written = text_.mid(pos_, i - pos_);
        bool whole = false;
        // 12 is bound as the integer 12 and 1.5 as a double. Digits too large for 64 bits fail the
        // integer conversion and are bound as a double, with the rounding that brings.
        const qlonglong n = fraction ? 0 : written.toLongLong(&whole);
        bind(whole ? QVariant(n) : QVariant(written.toDouble()));
        pos_ = i;
        return true;
    }

    // The one place that adds a value, which keeps the question marks and the values in the same
    // order and number.
    void bind(const QVariant& v) {
        parts_ << QStringLiteral("?");
        params_ << v;
    }

    const ConditionTable& table_;
    const QString& text_;
    QStringList columns_;
    qsizetype pos_ = 0;
    int depth_ = 0;  // NOT and ( levels the parse is inside
    QStringList parts_;
    QVariantList params_;
};

}  // namespace

BoundQuery ConditionQuery::select(const ConditionTable& table, const QString& condition) {
    return Parser(table, condition).condition();
}

BoundQuery ConditionQuery::statement(const ConditionTable& table, const QString& text) {
    return Parser(table, text).statement();
}
