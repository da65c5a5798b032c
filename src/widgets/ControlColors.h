#pragma once

#include "common/Display.h"

#include <QColor>

class QWidget;

namespace bruitel {

// A colour value &H00BBGGRR as a QColor, and back.
QColor ToQColor(ColorValue value);
ColorValue ToColorValue(const QColor& color);

// The background colour of a control as the window paints it, whatever the control (labels,
// frames, text boxes, lists, combo boxes), and the colour it reads back.
void SetBackColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);
void SetTextColor(QWidget* control, const QColor& color);
// Both at once.
void SetColors(QWidget* control, const QColor& back, const QColor& text);
// A colour pair of the user's (Colors[n]) on a list or text box.
void SetColors(QWidget* control, const ColorPair& pair);

} // namespace bruitel
