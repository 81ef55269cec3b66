#include "reports/DatabaseReset.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <functional>
#include <vector>

#include "platform/AppError.h"
#include "platform/AppExit.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/ui/Dialogs.h"
#include "reports/ConnectSteps.h"
#include "reports/MaintenanceSeams.h"
#include "store/ConnectModule.h"
#include "store/DataSet.h"
#include "store/DatabaseCreation.h"
#include "store/SharedState.h"

using Table = TableSchema::Table;

namespace {

bool confirmed(const QString& question) {
    return Dialogs::message(question, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes;
}

// The closing message, then the end: the next start opens the new databases.
void endProgram(const QString& done) {
    Dialogs::message(done + QStringLiteral(" 프로그램을 다시 시작해야 적용됩니다.\n프로그램을 "
                                           "종료합니다. 다시 시작하십시요."));
    AppExit::request();
}

// The design as the next start will load it.
std::optional<DataSet> storedDesign(AppError* error) {
    if (!DataSetFile::present()) {
        *error = AppError::fileNotFound(DataSetFile::path());
        return std::nullopt;
    }
    return DataSetFile::read(FieldReading::Loader, error);
}

std::optional<AppError> rebuildFromStoredDesign() {
    AppError error;
    const auto design = storedDesign(&error);
    if (!design)
        return error;
    return DatabaseReset::rebuild(*design);
}

std::optional<AppError> removeDesignFile() {
    // Asks again after each removal, so success means that present() finds no design any more; the
    // first file that cannot be removed ends it.
    while (DataSetFile::present()) {
        const QString path = DataSetFile::path();
        if (!QFile::remove(path))
            return AppError::fileAccess(path, QStringLiteral("it cannot be removed"));
    }
    return std::nullopt;
}

// A file as it stood, kept under a second name until what replaces it holds: a hard link
// writes no byte, so it comes back also on a full disk.
class KeptFile {
  public:
    KeptFile() = default;
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
    ~KeptFile() {
        if (!link_.isEmpty())
            ::unlink(link_.constData());
    }

    // `path`: the file in its folder; empty when there is none.
    std::optional<AppError> keep(const QString& path) {
        path_ = path;
        if (path_.isEmpty())
            return std::nullopt;
        const QByteArray file = QFile::encodeName(path_);
        for (int attempt = 0; attempt < 16 && link_.isEmpty(); ++attempt) {
            const QByteArray name =
                QFile::encodeName(QFileInfo(path_).path() + QStringLiteral("/.") +
                                  QFileInfo(path_).fileName()) +
                ".kept-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
            if (::link(file.constData(), name.constData()) == 0)
                link_ = name;
            else if (errno != EEXIST)
                break;
        }
        if (!link_.isEmpty())
            return std::nullopt;
        // A file system without hard links: the bytes, written back when needed.
        AppError error;
        bytes_ =
            RecordFile::readFound(QFileInfo(path_).path(), QFileInfo(path_).fileName(), &error);
        if (!bytes_)
            return error;
        return std::nullopt;
    }

    // Puts back the file as it stood; without one before, `removeReplacement` removes what
    // took its place.
    std::optional<AppError> restore(
        const std::function<std::optional<AppError>()>& removeReplacement) {
        if (path_.isEmpty())
            return removeReplacement();
        if (!link_.isEmpty()) {
            if (::rename(link_.constData(), QFile::encodeName(path_).constData()) != 0)
                return AppError::fileAccess(path_, QString::fromLocal8Bit(strerror(errno)));
            // A file that was never replaced is the link itself: the rename leaves both names.
            ::unlink(link_.constData());
            link_.clear();
            return std::nullopt;
        }
        AppError error;
        if (!RecordFile::writeAtomically(path_, *bytes_, &error))
            return error;
        return std::nullopt;
    }

  private:
    QString path_;
    QByteArray link_;
    std::optional<QByteArray> bytes_;
};

std::optional<AppError> keepDesign(KeptFile& kept) {
    return kept.keep(DataSetFile::present() ? DataSetFile::path() : QString());
}

std::optional<AppError> restoreDesign(KeptFile& kept) {
    return kept.restore(removeDesignFile);
}

// Both database files as they stood, so that a change to them is made to both or to neither.
class KeptDatabases {
  public:
    std::optional<AppError> keep() {
        for (std::size_t i = 0; i < kTables.size(); ++i) {
            const Table table = kTables[i];
            if (auto error = files_[i].keep(DatabaseCreation::exists(table)
                                                ? DatabaseCreation::filePath(table)
                                                : QString()))
                return error;
        }
        return std::nullopt;
    }
    // Puts back the first `count` of them (in the order User, Issue).
    std::optional<AppError> restore(std::size_t count) {
        std::optional<AppError> first;
        for (std::size_t i = 0; i < count && i < kTables.size(); ++i) {
            const Table table = kTables[i];
            auto error = files_[i].restore([table] { return DatabaseCreation::remove(table); });
            if (error && !first)
                first = error;
        }
        return first;
    }

    static constexpr std::array<Table, 2> kTables{Table::User, Table::Issue};

  private:
    std::array<KeptFile, 2> files_;
};

// A failure after the first database changed: both back as they stood, then the
// connections. The first error is the one reported.
AppError undone(KeptDatabases& kept, std::size_t changed, const AppError& error) {
    if (auto restoreError = kept.restore(changed))
        Dialogs::message(numberedText(*restoreError, 1));
    return error;
}

// No design and no databases, so that the next start asks for a design before it makes
// them: the databases go first and are checked gone, then the design; a failure puts back
// what went.
std::optional<AppError> dropDatabasesAndDesign() {
    ConnectModule::closeConnections();
    KeptDatabases kept;
    if (auto error = kept.keep())
        return error;
    std::size_t removed = 0;
    for (Table table : KeptDatabases::kTables) {
        if (auto error = DatabaseCreation::remove(table))
            return undone(kept, removed + 1, *error);
        ++removed;
    }
    if (auto error = removeDesignFile())
        return undone(kept, removed, *error);
    return std::nullopt;
}

}  // namespace

std::optional<AppError> DatabaseReset::rebuild(const DataSet& design) {
    std::vector<BuiltDatabase> built;
    for (Table table : KeptDatabases::kTables) {
        AppError error;
        const auto schema = TableSchema::fromDataSet(table, design, &error);
        if (!schema)
            return error;
        auto database = DatabaseCreation::build(table, *schema, &error);
        if (!database)
            return error;
        built.push_back(std::move(*database));
    }
    ConnectModule::closeConnections();
    KeptDatabases kept;
    if (auto error = kept.keep()) {
        ConnectSteps::DBConnect();
        return error;
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (auto error = DatabaseCreation::replace(built[i])) {
            const AppError reported = undone(kept, i + 1, *error);
            ConnectSteps::DBConnect();
            return reported;
        }
    }
    return std::nullopt;
}

void DatabaseReset::deleteDatabases() {
    if (!confirmed(
            QStringLiteral("기존 DB를 삭제하면 다시 복구할 수 없습니다.\n계속 진행하겠습니까?")))
        return;
    if (auto error = rebuildFromStoredDesign()) {
        Dialogs::message(numberedText(*error, 1));
        return;
    }
    endProgram(QStringLiteral("삭제되었습니다."));
}

void DatabaseReset::newDesign() {
    redesign(QStringLiteral("3"), true);
}

void DatabaseReset::editedDesign() {
    redesign(QStringLiteral("2"), false);
}

void DatabaseReset::redesign(const QString& designMode, bool dropWithoutDesign) {
    if (!confirmed(QStringLiteral(
            "이 작업을 하면 기존 저장된 데이타(DB)는 삭제됩니다.\n계속 진행하겠습니까?")))
        return;
    KeptFile oldDesign;
    if (auto error = keepDesign(oldDesign)) {
        Dialogs::message(numberedText(*error, 1));
        return;
    }

    shared().DesignMode = designMode;
    const auto& showDialog = maintenanceSeams().showDataDesign;
    const bool saved = showDialog && showDialog();
    const bool ending = AppExit::requested();

    if (!saved && dropWithoutDesign) {
        if (auto error = dropDatabasesAndDesign()) {
            Dialogs::message(numberedText(*error, 1));
            if (!ending)
                ConnectSteps::DBConnect();
            return;
        }
        if (!ending)
            endProgram(QStringLiteral("저장되었습니다."));
        return;
    }
    // The edited design's end-the-program answer leaves everything as it is.
    if (ending)
        return;

    if (auto error = rebuildFromStoredDesign()) {
        std::optional<AppError> restoreError;
        if (saved)
            restoreError = restoreDesign(oldDesign);
        Dialogs::message(numberedText(*error, 1));
        if (restoreError)
            Dialogs::message(numberedText(*restoreError, 1));
        return;
    }
    endProgram(QStringLiteral("저장되었습니다."));
}
