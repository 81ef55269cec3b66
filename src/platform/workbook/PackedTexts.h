#pragma once

#include <QString>

#include <vector>

// Texts kept end to end in one string: a million short texts take a few megabytes, not one
// string object each.
class PackedTexts {
  public:
    void append(const QString& text) {
        texts_ += text;
        ends_.push_back(texts_.size());
    }
    qsizetype size() const { return static_cast<qsizetype>(ends_.size()); }
    bool isEmpty() const { return ends_.empty(); }
    QString at(qsizetype index) const {
        const qsizetype start = index == 0 ? 0 : ends_[static_cast<size_t>(index - 1)];
        return texts_.mid(start, ends_[static_cast<size_t>(index)] - start);
    }
    // What they take, near enough.
    qint64 bytes() const {
        return texts_.size() * qint64(sizeof(QChar)) + size() * qint64(sizeof(qsizetype));
    }

  private:
    QString texts_;
    std::vector<qsizetype> ends_;
};
