#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

// The crop dialog's picture and crop box in twips: the picture's place and size in the
// viewport as zoom and scroll bars set them, the box and its corner dots in the picture's
// coordinates, and what the mouse and the wheel do to them.
class CropModel {
  public:
    enum Mode { Idle = 1000, MoveBox = 1001, Dot1 = 1002, Dot2 = 1003, Dot3 = 1004, Dot4 = 1005 };
    enum Zoom { ZoomIn = 2001, ZoomOut = 2002 };

    static constexpr double ViewportWidth = 15255;
    static constexpr double ViewportHeight = 9975;
    static constexpr double DotSide = 135;
    static constexpr double MinBoxSide = 500;
    static constexpr double LoadMargin = 80;  // the box leaves this free at right and bottom
    static constexpr double ZoomFactor = 1.1;
    static constexpr int WheelStep = 120;  // wheel units of one zoom step
    static QRectF designBox() { return {120, 120, 735, 765}; }

    struct ScrollBar {
        int maximum = 0;
        int smallChange = 100;
        int largeChange = 0;
        int value = 0;
    };

    // `cropRate`: height per width of corner drags and of the preview (the photo ratio).
    explicit CropModel(double cropRate = 0);
    // The photo ratio setting as a number: its leading number, 0 when it has none.
    static double rateOf(const QString& picRate);
    double cropRate() const { return cropRate_; }
    // The preview's height for its width: width × rate, never below 0.
    double previewHeight(double width) const;

    // LoadImage: a picture of that many pixels, 15 twips each: fitted into the viewport when
    // larger in either direction, else centred at its size; the box over it less the margin.
    void loadPicture(const QSize& pixels);
    bool hasPicture() const { return hasPicture_; }
    // The picture's place and size in the viewport.
    QRectF picture() const { return picture_; }
    // The picture as shown, in pixels: what a crop takes its box from.
    QSize shownPixels() const;

    QRectF box() const { return box_; }
    // Corner dot 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right, inside the box.
    QRectF dot(int number) const;
    // Places the box only when both sides are at least 500, left and top at least 0 and its
    // right and bottom edges strictly inside the picture; false otherwise, the box unchanged.
    bool setCropBox(double left, double top, double width, double height);
    // The box's part of the shown picture, in pixels.
    QRect cropPixels() const;

    // ZoomPicture: within the size limits, the picture times or divided by the factor, the box
    // kept inside, the picture centred when smaller than the viewport both ways and at its
    // top-left otherwise; the scroll bars follow (values back to 0, ranges anew).
    void zoomPicture(Zoom mode, double factor);
    // The wheel's rotation, summed: each 120 units forward zoom in, backward out. Returns the
    // steps taken (negative: out).
    int wheel(int rotation);

    // The scroll bars' ranges from the picture's and the viewport's sizes.
    void setScrollBar();
    ScrollBar horizontal() const { return horizontal_; }
    ScrollBar vertical() const { return vertical_; }
    // A scroll bar's new value moves the picture.
    void scrollHorizontal(int value);
    void scrollVertical(int value);

    Mode hitTest(double x, double y) const;
    void resizeCropBox(Mode corner, double ratio, double lastX, double lastY, double x, double y);

    // The mouse over the picture, in the picture's coordinates.
    void mouseDown(const QPointF& point);
    void mouseMove(const QPointF& point);
    void mouseUp() { mode_ = Idle; }
    Mode mode() const { return mode_; }

  private:
    void placePicture();

    double cropRate_;
    bool hasPicture_ = false;
    QRectF picture_;
    QRectF box_ = designBox();
    ScrollBar horizontal_;
    ScrollBar vertical_;
    Mode mode_ = Idle;
    QPointF last_;
    int wheelSum_ = 0;
};
