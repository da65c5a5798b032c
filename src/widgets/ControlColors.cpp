#include "widgets/ControlColors.h"

#include "widgets/SteadyScrollBars.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QPalette>
#include <QWidget>

namespace bruitel {

namespace {

// The back colour goes into every role a control paints its background with (labels and
// frames: Window; text boxes and lists: Base; combo boxes: Button), so one colour reads back
// whatever the control.
void PutBackColor(QPalette& palette, const QColor& color) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, color);
        palette.setColor(group, QPalette::Base, color);
        palette.setColor(group, QPalette::Button, color);
    }
}

void PutTextColor(QPalette& palette, const QColor& color) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
}

// A list or text box of a dialog, which is made anew at each opening, has its scroll bars
// painted with palettes that stay the same from one opening to the next (SteadyScrollBars.h);
// the main window's are made once.
void SteadyScrollBarsInDialog(QWidget* control) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        if (qobject_cast<QDialog*>(control->window()) != nullptr)
            PaintScrollBarsWithSteadyPalettes(*area);
}

} // namespace

QColor ToQColor(ColorValue value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

ColorValue ToColorValue(const QColor& color) {
    return static_cast<ColorValue>(color.red()) | (static_cast<ColorValue>(color.green()) << 8) |
           (static_cast<ColorValue>(color.blue()) << 16);
}

void SetBackColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    PutBackColor(palette, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    SteadyScrollBarsInDialog(control);
}

QColor BackColor(const QWidget* control) {
    return control->palette().color(QPalette::Active, QPalette::Window);
}

void SetTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    PutTextColor(palette, color);
    control->setPalette(palette);
    SteadyScrollBarsInDialog(control);
}

void SetColors(QWidget* control, const QColor& back, const QColor& text) {
    // One palette change: each change is passed on to every child of the control.
    QPalette palette = control->palette();
    PutBackColor(palette, back);
    PutTextColor(palette, text);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    SteadyScrollBarsInDialog(control);
}

void SetColors(QWidget* control, const ColorPair& pair) {
    SetColors(control, ToQColor(pair.Back), ToQColor(pair.Text));
}

} // namespace bruitel
