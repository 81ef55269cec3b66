#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"

// The login password file win.pss: its first line holds a salted one-way digest of the
// normalised password, "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>". A first line of
// any other form is a password an earlier installation stored as plain text. A line that
// names the scheme but whose parts cannot be used (an iteration count far from the one this
// program writes, among them) is a damaged file: it is never computed and never matches.
class PasswordFile {
  public:
    static constexpr const char* FileName = "win.pss";
    static QString path();
    static bool exists();

    // Blanks at both ends removed, letters upper-cased.
    static QString normalise(const QString& typed);
    static bool isDigestLine(const QString& line);
    static QString makeDigestLine(const QString& password);
    // Whether the typed text matches the stored first line (digest or plain).
    static bool matches(const QString& storedLine, const QString& typed);

    // The first line, up to its line end. nullopt with the error when the file is missing
    // (FileNotFound) or cannot be read; an empty file and a damaged digest line cannot be
    // read either.
    static std::optional<QString> readFirstLine(AppError* error = nullptr);
    // Replaces the file with the digest line of the password (atomically, owner-only).
    static bool write(const QString& password, AppError* error = nullptr);
};
