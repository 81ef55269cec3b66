#pragma once

#include <QRect>
#include <QString>

#include <utility>

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QWidget;

// A control's place on its window in twips: left, top, width and height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// How a combo box takes typing.
enum class ComboTyping {
    None,          // a choice from the list only
    TextAsValue,   // a list entry or any typed text is its value; typing never adds an entry
    NeverChooses,  // typed text stands in the box, but only a choice from the list emits
                   // activated()
};

// Makes the controls of one parent widget at places given in twips, as the windows are drawn:
// 15 twips to the pixel, fractions of a pixel cut.
class TwipsForm {
  public:
    explicit TwipsForm(QWidget* parent) : parent_(parent) {}

    QWidget* parent() const { return parent_; }

    static QRect pixels(const TwipsRect& twips);
    static void place(QWidget* widget, const TwipsRect& twips);
    // A window of fixed size.
    static void fixSize(QWidget* window, int widthTwips, int heightTwips);
    // Gives a control the object name by which tests and style sheets find it.
    template <typename Widget>
    static Widget* named(Widget* widget, const QString& name) {
        setName(widget, name);
        return widget;
    }

    // Any control made as Widget(args..., parent), at its place.
    template <typename Widget, typename... Args>
    Widget* add(const TwipsRect& twips, Args&&... args) const {
        auto* widget = new Widget(std::forward<Args>(args)..., parent_);
        place(widget, twips);
        return widget;
    }

    // A label as large as its text, its top left corner at the given point.
    QLabel* label(const QString& text, int left, int top) const;
    QLabel* label(const QString& text, int left, int top, const QFont& font) const;
    // A label of a given place and size.
    QLabel* label(const QString& text, const TwipsRect& twips) const;

    // A one-line text box; maxLength 0 leaves the box's own limit.
    QLineEdit* box(const TwipsRect& twips, int maxLength = 0) const;
    // A box that takes decimal digits only, at most `digits` of them.
    QLineEdit* digitBox(const TwipsRect& twips, int digits) const;
    static void takeDigitsOnly(QLineEdit* box, int digits);

    QComboBox* combo(const TwipsRect& twips, ComboTyping typing) const;
    static void setTyping(QComboBox* combo, ComboTyping typing);

  private:
    static void setName(QWidget* widget, const QString& name);
    static QLabel* sizedAt(QLabel* label, int left, int top);

    QWidget* parent_;
};
