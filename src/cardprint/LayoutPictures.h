#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

#include "platform/AppError.h"

// The layout's picture files, decoded once and kept between compositions: a file is read
// again when its size or time changes, and one that cannot be read is reported every time.
class LayoutPictures {
  public:
    // More files than a few layouts hold are not kept.
    static constexpr int MostKept = 64;

    // The picture at `path`; a null image and `error` as Imaging::read gives them.
    QImage read(const QString& path, AppError* error = nullptr);
    void clear() { kept_.clear(); }

  private:
    struct Kept {
        qint64 size = 0;
        QDateTime modified;
        QImage picture;
    };
    QHash<QString, Kept> kept_;
};
