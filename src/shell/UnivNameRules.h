#pragma once

#include <QString>

// What an organisation name may hold. The name ends the two data-source names, so it may
// hold no character that an ODBC data-source name cannot, and every character must have a
// form in the settings file's code page (a "?" in its place would be one of them).
class UnivNameRules {
  public:
    static bool isUsable(const QString& name);
    static QString refusalText();
};
