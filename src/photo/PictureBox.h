#pragma once

#include <QImage>
#include <QWidget>

// A picture shown stretched over the whole widget, its proportions not kept; nothing when it
// holds none.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // The widget's picture as it is drawn, without the controls that lie over it.
    QImage drawn() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};
