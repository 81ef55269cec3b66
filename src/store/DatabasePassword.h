#pragma once

#include <QString>

// The installation's database password: the first line of DBPASS.cfg in the program folder,
// kept owner-only by the installer. Never shown or logged.
class DatabasePassword {
  public:
    static constexpr const char* FileName = "DBPASS.cfg";
    // The empty text when the file is missing or cannot be read.
    static QString read();
};
