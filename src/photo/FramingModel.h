#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <array>

// The framing editor's red frame in twips, in the view's coordinates: where it lies, which of
// its parts show, and how pressing, dragging and releasing the move label, the view and the
// four corner handles change it. Its shape keeps the proportions of twice the desk's photo
// box (the seeds) whenever the handles are placed.
class FramingModel {
  public:
    enum Handle { X0, X1, X2, X3 };  // top-left, top-right, bottom-left, bottom-right

    static constexpr double ResetLeft = 3000;
    static constexpr double ResetTop = 200;
    static constexpr double HandleOffset = 70;  // a handle's place: its corner less this
    static constexpr double HandleSide = 135;

    // Seeds of twice the photo box's width and height; the frame starts reset.
    FramingModel(double photoBoxWidth, double photoBoxHeight);

    double seedWidth() const { return seedWidth_; }
    double seedHeight() const { return seedHeight_; }
    QRectF frame() const { return frame_; }
    // The frame, its move label and its centre mark show together.
    bool frameShown() const { return frameShown_; }
    bool handleShown(Handle handle) const { return handleShown_[handle]; }
    // Top-left of the centre mark "+".
    QPointF centreMark() const;
    // Top-left of a handle, as last placed.
    QPointF handlePlace(Handle handle) const { return handlePlaces_[handle]; }

    // ResetCropFrame: frame, label and mark shown at 3000, 200 in the seeds' size; handles placed.
    void reset();
    // FixFrameAspect: height = seed height × width / seed width.
    void fixAspect();
    // PlaceCornerHandles: the aspect fixed, the four handles shown at the frame's corners.
    void placeHandles();

    // The move label: pressed and dragged, in the label's own coordinates.
    void pressLabel(const QPointF& point);
    void dragLabel(const QPointF& point);

    // The view: a press hides everything; the release draws the new frame from the press.
    void pressView(const QPointF& point);
    void releaseView(const QPointF& point);

    // A corner handle, in its own coordinates (it does not move while dragged). The opposite
    // corner stays; a step is taken only while start height + y > 0 and leaves a width and
    // height above 0. The release places the handles.
    void pressHandle(Handle handle, const QPointF& point);
    void dragHandle(Handle handle, const QPointF& point);
    void releaseHandle();

    // Hides frame, label, mark and handles (before the save takes the view's picture).
    void hideAll();

    // The frame's part of a view of `viewTwips`, in pixels.
    QRect grabRect(const QSizeF& viewTwips) const;

  private:
    void setHandlesShown(bool shown);

    double seedWidth_;
    double seedHeight_;
    QRectF frame_;
    bool frameShown_ = false;
    std::array<bool, 4> handleShown_{};
    std::array<QPointF, 4> handlePlaces_{};
    QPointF pressPoint_;
    QPointF viewStart_;
    QSizeF startSize_;
    QPointF pressedHandlePlace_;
};
