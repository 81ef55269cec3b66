#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"

// The backup of the program folder into a folder the operator chooses.
class ProgramBackup {
  public:
    enum class Refusal { None, NoFolder, SameFolder };

    // The target as the checks and the copy take it: the folder box's text, trimmed.
    static QString target(const QString& boxText);
    // The folder that receives the program folder's content: the target itself, or for a
    // target ending in a separator (a drive's root) the subfolder of the program folder's name.
    static QString destination(const QString& target);
    // A target the copy would copy into itself (the program folder or a folder inside it,
    // however written, or such a destination) is the same folder.
    static Refusal check(const QString& target);

    // Copies the program folder whole into a temporary folder beside the destination, then
    // moves it into place: a new destination is that folder renamed; into an existing one
    // each file is renamed over its namesake and other files stay. A failure leaves the
    // destination as it was and no temporary folder.
    static std::optional<AppError> copy(const QString& target);

    // FrmDBMaking.cmdbakup_Click: the refusals, the question, both connections closed, the
    // copy, the closing message and the connections opened again.
    static void run(const QString& boxText);
};
