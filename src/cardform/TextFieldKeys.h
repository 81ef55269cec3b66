#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The data fields a variable text can take: the ten data names and the eleven issue keys.
// The text dialog's list shows each issue key with its pattern; the layout stores the key.
namespace TextFieldKeys {
struct IssueItem {
    QString shown;  // the list's entry, such as "발급일자3(YYYY-MM-DD)"
    QString key;    // what the text keeps, such as "발급일자3"
};
const QList<IssueItem>& issueItems();

// The data-field list: the trimmed data names of slots 1 to 10, then the issue items as shown.
QStringList listEntries(const std::array<QString, 11>& dataNames);
// The box text made into a data field: a data name as trimmed, an issue item's entry as its
// key; any other text (empty, "Empty", a key already) as it stands. Exact comparisons.
QString normalised(const QString& boxText, const std::array<QString, 11>& dataNames);
// The list entry that shows a stored field: an issue key's entry, else the field itself.
QString shownFor(const QString& field, const std::array<QString, 11>& dataNames);
}  // namespace TextFieldKeys
