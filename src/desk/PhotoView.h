#pragma once

#include <QImage>
#include <QWidget>

// The desk's photo box: keeps the picture at its full size and shows it stretched over the
// box, whatever the box's shape.
class PhotoView : public QWidget {
    Q_OBJECT
  public:
    explicit PhotoView(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    void clear();
    bool isEmpty() const { return picture_.isNull(); }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};
