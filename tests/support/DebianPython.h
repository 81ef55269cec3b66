#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Runs a script of tests/support with Debian's own interpreter, which has python3-openpyxl
// and python3-xlwt (a python3 earlier on PATH may not).
namespace DebianPython {
// The script's standard output; nullopt with `error` set (its standard error) when it fails.
std::optional<QByteArray> run(const QString& script, const QStringList& arguments,
                              const QByteArray& input, QString* error);
}  // namespace DebianPython
