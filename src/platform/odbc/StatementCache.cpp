#include "platform/odbc/StatementCache.h"

#include <QStringView>

#include <algorithm>

bool StatementCache::keeps(const QString& sql) {
    if (sql.contains(u';'))
        return false;
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"}) {
        const QLatin1StringView word(verb);
        if (text.startsWith(word, Qt::CaseInsensitive) &&
            (text.size() == word.size() || !text.at(word.size()).isLetterOrNumber()))
            return true;
    }
    return false;
}

QString StatementCache::keyOf(const QString& sql, const QVariantList& params) {
    QString key = sql;
    key.reserve(sql.size() + 1 + params.size());
    key += QChar(u'\0');
    for (const QVariant& value : params)
        key += QLatin1Char(odbc::bindingOf(value));
    return key;
}

StatementCache::Entry& StatementCache::acquire(SQLHDBC dbc, const QString& key,
                                               const QString& sql) {
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastUse = ++clock_;
        found->second.reused = true;
        return found->second;
    }
    if (entries_.size() >= kCapacity) {
        const auto oldest = std::min_element(
            entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        entries_.erase(oldest);
    }
    Entry entry;
    entry.statement = std::make_unique<odbc::Statement>(dbc);
    entry.statement->prepare(sql);
    entry.lastUse = ++clock_;
    return entries_.emplace(key, std::move(entry)).first->second;
}

void StatementCache::forget(const QString& key) {
    entries_.erase(key);
}

void StatementCache::clear() {
    entries_.clear();
}
