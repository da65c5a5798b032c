#pragma once

// Pieces the dialogs build alike: the fixed-pitch font of their lists and texts, named
// controls, picture buttons, the coloured title strip of a frameless dialog and the choice of a
// list entry.

#include "widgets/Pictures.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QColor;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace bruitel {

class TitleDrag;

// The fixed-pitch font of lists and text boxes: Liberation Mono 9 points, else Courier New,
// else Courier.
QFont FixedFont();

// A new control of type T in `parent`, with `name` as its objectName.
template <class T> T* MakeNamed(QWidget* parent, const char* name) {
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
// The same, placed at `geometry` in its parent.
template <class T> T* MakeNamed(QWidget* parent, const char* name, const QRect& geometry) {
    T* control = MakeNamed<T>(parent, name);
    control->setGeometry(geometry);
    return control;
}

// A picture button: the command's picture at 20 x 20 pixels; it never becomes the default
// button by taking the focus.
QPushButton* MakePictureButton(QWidget* parent, const char* name, CommandGlyph glyph);

// Runs `handler` when the user chooses an entry of `list`, by keyboard or mouse, and also when
// the entry clicked is the one already chosen (Qt reports only changes of the current row).
// The connections live as long as `context`.
void ConnectChoice(QListWidget* list, QObject* context, const std::function<void()>& handler);

// The title image "Image1" across the top of a frameless dialog, `width` x `height` pixels,
// filled with `back`, showing the move pointer. The dialog installs its TitleDrag on it.
QLabel* MakeTitleImage(QWidget& dialog, int width, int height, const QColor& back);
// The caption on a title image of `width` x `height`: bold white text, 8 pixels in from each
// side; mouse presses go through to the image, which drags the dialog.
QLabel* MakeTitleCaption(QLabel& image, const char* name, int width, int height);

// The surface of a dialog laid out by layouts: a frame in a one-pixel box filling the dialog.
QFrame* MakeBoxedBody(QWidget& dialog);

// The same strip for dialogs laid out by layouts: "Image1" `height` pixels high with a blue
// gradient behind its own children only, and its caption, bold white on the gradient.
QLabel* MakeGradientTitleImage(QWidget* parent, int height);
QLabel* MakeGradientTitleCaption(QLabel& image, const char* name);

// The title strip of the preferences and of the dialogs they open: a coloured strip
// "Picture2" `TitleStripHeight` pixels high across the window, with the title "Label3" and the
// title image "Image1", by which the window is dragged.
constexpr int TitleStripHeight = 26;
struct TitleStrip {
    QFrame* Picture2 = nullptr; // the strip
    QLabel* Label3 = nullptr;   // the title
    QLabel* Image1 = nullptr;   // the title image (drag handle)
    TitleDrag* Drag = nullptr;
};
TitleStrip MakeTitleStrip(QWidget& window, int width);
// The strip's look: active (dark blue) or inactive (grey, while a dialog it opened holds the
// input).
void SetTitleStripActive(TitleStrip& strip, bool active);

} // namespace bruitel
