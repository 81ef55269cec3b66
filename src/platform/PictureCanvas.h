#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

#include "platform/AppError.h"
#include "platform/TwipsPlacement.h"

// The imaging control as a canvas: it holds child controls, shows its picture stretched
// over its whole area (aspect ratio not kept) and can drop it. Its place is kept in twips.
class PictureCanvas : public QWidget {
    Q_OBJECT
  public:
    // The imaging control's report of a picture file it cannot find.
    static constexpr int FileNotFound = 20010;

    explicit PictureCanvas(QWidget* parent = nullptr);

    // Loads a picture file (format from its content) and shows it. On failure the canvas
    // keeps what it showed and the error is returned: a missing file or folder as
    // FileNotFound, a file that holds no picture as Imaging::InvalidPicture.
    std::optional<AppError> showPicture(const QString& path);
    void setPicture(const QImage& picture);
    // Shows no picture any more.
    void dropPicture();
    const QImage& picture() const { return picture_; }

    TwipsPlacement& placement() { return placement_; }
    const TwipsPlacement& placement() const { return placement_; }

  signals:
    void click();
    void dblClick();
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPointF twips);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
    TwipsPlacement placement_;
    bool pressed_ = false;
};
