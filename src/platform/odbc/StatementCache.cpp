/*
 * Keeps prepared statements under their exact SQL text, up to a fixed number. keeps() and reads()
 * judge a text by its first word, while acquire() stores whatever it is given without asking them.
 * A counter raised on each acquire() orders the entries by last use.
 */
#include "platform/odbc/StatementCache.h"

#include <QStringView>

#include <algorithm>

static bool startsWithOneOf(const QString& sql, std::initializer_list<const char*> verbs) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : verbs) {
        const QLatin1StringView word(verb);
        // The verb must end there: "SELECT*" passes, "SELECTED" does not.
        if (text.startsWith(word, Qt::CaseInsensitive) &&
            (text.size() == word.size() || !text.at(word.size()).isLetterOrNumber()))
            return true;
    }
    return false;
}

bool StatementCache::keeps(const QString& sql) {
    return !sql.contains(u';') &&
           startsWithOneOf(sql, {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"});
}

bool StatementCache::reads(const QString& sql) {
    return startsWithOneOf(sql, {"SELECT", "WITH"});
}

StatementCache::Entry& StatementCache::acquire(SQLHDBC dbc, const QString& sql) {
    auto found = entries_.find(sql);
    if (found != entries_.end()) {
        found->second.lastUse = ++clock_;
        found->second.reused = true;
        return found->second;
    }
    if (entries_.size() >= kCapacity) {
        // At 32 entries a new text pushes out the one with the smallest lastUse, and references to
        // that entry die with it.
        const auto oldest = std::min_element(
            entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        entries_.erase(oldest);
    }
    Entry entry;
    entry.statement = std::make_unique<odbc::Statement>(dbc);
    // Prepared before it is stored, so a text whose prepare() throws leaves no entry behind.
    entry.statement->prepare(sql);
    entry.lastUse = ++clock_;
    return entries_.emplace(sql, std::move(entry)).first->second;
}

void StatementCache::forget(const QString& sql) {
    entries_.erase(sql);
}

void StatementCache::clear() {
    entries_.clear();
}
