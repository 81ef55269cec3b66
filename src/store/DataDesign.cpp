#include "store/DataDesign.h"

#include "platform/Codepage.h"
#include "store/TableNames.h"

namespace {

const QString kDefaultLen = QStringLiteral("10");

// A length the database can take: decimal digits only, 1 to 255.
std::optional<int> parseLength(const QString& trimmed) {
    // Ten digits can still exceed an int; toInt() then gives 0, which the range test refuses.
    // Leading zeros are allowed, so 0012 reads as 12.
    if (trimmed.isEmpty() || trimmed.size() > 10)
        return std::nullopt;
    // Compared with 0 to 9 directly, so signs and the digits of other scripts are refused.
    for (QChar ch : trimmed) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    const int value = trimmed.toInt();
    if (value < 1 || value > DataDesign::MaxLength)
        return std::nullopt;
    return value;
}

// Characters that cannot stand in a column name of the databases, and "#", which would split
// the field of a layout line that names the data field.
bool holdsForbiddenCharacter(const QString& name) {
    static const QString forbidden = QStringLiteral(".!`[]\"'#");
    for (QChar ch : name) {
        if (ch.category() == QChar::Other_Control || forbidden.contains(ch))
            return true;
    }
    return false;
}

QString rowText(int row) {
    return QStringLiteral("DATA %1").arg(row);
}

}  // namespace

DataDesignEntries DataDesignEntries::initial() {
    DataDesignEntries e;
    for (int k = 1; k <= 10; ++k) {
        e.names[k - 1] = QStringLiteral("데이타%1").arg(k);
        e.lens[k - 1] = kDefaultLen;
    }
    return e;
}

DataDesignEntries DataDesignEntries::fromRecord(const DataSet& record) {
    DataDesignEntries e;
    e.key = trimBlanks(record.KeyFlag) == QLatin1String("Y");
    e.names = record.DataName;
    e.lens = record.DataLen;
    return e;
}

QString DataDesign::reservedNameMessage() {
    return QStringLiteral(
        "'발급일자', '등록일자', '차수', '수수료', '구분' 데이타명은 사용할 수 없습니다.");
}

bool DataDesign::ReservedName_Chk(const QString& name) {
    static const QStringList reserved{TableNames::IssueDate, TableNames::Count,
                                      TableNames::InputDate, TableNames::Fee, TableNames::Layout};
    return reserved.contains(trimBlanks(name));
}

DataSet DataDesign::build(const DataDesignEntries& entries) {
    DataSet r;
    r.KeyFlag = entries.key ? QStringLiteral("Y") : QStringLiteral("N");
    for (int k = 1; k <= 10; ++k) {
        const QString name = trimBlanks(entries.names[k - 1]);
        QString len = trimBlanks(entries.lens[k - 1]);
        // A length is written as its plain number, so that leading zeros cannot push its
        // digits out of the three bytes of the field.
        if (const auto value = parseLength(len))
            len = QString::number(*value);
        // Row 1 gets no default: an empty name or length stays empty, and check() refuses it.
        if (k == 1) {
            r.DataName[0] = name;
            r.DataLen[0] = len;
        } else if (!name.isEmpty()) {
            r.DataName[k - 1] = name;
            r.DataLen[k - 1] = len.isEmpty() ? kDefaultLen : len;
        } else {
            // An unnamed row loses whatever length was typed: row 3 with the length 50 is stored
            // as DATA3 with 10.
            r.DataName[k - 1] = QStringLiteral("DATA%1").arg(k);
            r.DataLen[k - 1] = kDefaultLen;
        }
    }
    return r;
}

std::optional<DataDesignRefusal> DataDesign::check(const DataDesignEntries& entries) {
    using Box = DataDesignRefusal::Box;
    const DataSet stored = build(entries);
    for (int k = 1; k <= 10; ++k) {
        const QString typed = trimBlanks(entries.names[k - 1]);
        const QString& name = stored.DataName[k - 1];
        if (ReservedName_Chk(typed))
            return DataDesignRefusal{k, Box::Name, reservedNameMessage()};
        if (k == 1 && typed.isEmpty())
            return DataDesignRefusal{k, Box::Name,
                                     QStringLiteral("DATA 1 항목의 데이타명을 입력하세요.")};
        if (holdsForbiddenCharacter(name))
            return DataDesignRefusal{
                k, Box::Name,
                QStringLiteral("%1 항목의 데이타명에는 . ! ` [ ] \" ' # 와 제어 문자를 쓸 수 "
                               "없습니다.")
                    .arg(rowText(k))};
        if (!Cp949::canEncode(name))
            return DataDesignRefusal{
                k, Box::Name,
                QStringLiteral("%1 항목의 데이타명에 저장할 수 없는 문자가 있습니다.")
                    .arg(rowText(k))};
        if (!entries.key && name.compare(TableNames::AutoId, Qt::CaseInsensitive) == 0)
            return DataDesignRefusal{
                k, Box::Name,
                QStringLiteral("기본키 없이 DB를 생성할 때는 'Auto_ID' 데이타명을 사용할 수 "
                               "없습니다.")};
        for (int j = 1; j < k; ++j) {
            const QString& earlier = stored.DataName[j - 1];
            if (earlier.toCaseFolded() == name.toCaseFolded())
                return DataDesignRefusal{
                    k, Box::Name,
                    QStringLiteral("%1 항목의 데이타명 '%2'이(가) %3 항목의 데이타명 '%4'와 "
                                   "같습니다.")
                        .arg(rowText(k), name, rowText(j), earlier)};
        }
        // An unnamed row and a named row without a length are stored with "10".
        const QString len = trimBlanks(entries.lens[k - 1]);
        const bool lengthStored = k == 1 || (!typed.isEmpty() && !len.isEmpty());
        if (lengthStored && !parseLength(len))
            return DataDesignRefusal{
                k, Box::Length,
                QStringLiteral("%1 항목의 길이는 1부터 %2까지의 숫자로 입력하세요.")
                    .arg(rowText(k))
                    .arg(MaxLength)};
    }
    return std::nullopt;
}
