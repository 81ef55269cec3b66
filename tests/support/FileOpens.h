#pragma once

#include <QString>

// Counts how often a file is opened from now on, by anyone, through inotify: a picture
// decoded is a picture file opened.
class FileOpens {
  public:
    explicit FileOpens(const QString& path);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    bool watching() const { return watch_ >= 0; }
    // The opens since the watch began; INT_MAX once more than the event queue holds.
    int count();

  private:
    int fd_ = -1;
    int watch_ = -1;
    int count_ = 0;
    bool overflowed_ = false;
};
