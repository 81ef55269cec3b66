#pragma once

#include <QList>
#include <QString>

#include "platform/AppError.h"

// What a load could not build, told once when the load ends: how many objects, and the first
// few with their line numbers and errors. However many lines fail, it keeps only those few.
class UnbuiltObjects {
  public:
    struct Entry {
        int line = 0;  // the line's number in its file, the head line being 1
        AppError error;
    };
    static constexpr int Kept = 5;

    void add(int line, const AppError& error);

    int count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    // The first `Kept` in file order.
    const QList<Entry>& first() const { return first_; }

    // The load's one message: the count, then each kept line's number with its error's number
    // and description, then how many more there were.
    QString message() const;

  private:
    int count_ = 0;
    QList<Entry> first_;
};
