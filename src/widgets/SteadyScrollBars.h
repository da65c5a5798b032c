#pragma once

class QAbstractScrollArea;

namespace bruitel {

// Qt's style keeps pictures of a painted scroll bar (its arrows) in Qt's pixmap cache under the
// identity of the palette it was painted with, and every palette a new widget takes from its
// parent is a new one, even with the same colours as the last: each opening of a dialog whose
// list has colours of its own would add pictures of that list's scroll bars to the cache, which
// grows by them until it is full. This has the area's scroll bars painted with one palette object
// per set of colours, shared by every window: the same colours reuse the same pictures. They look
// exactly as before and follow any later change of the area's colours.
void PaintScrollBarsWithSteadyPalettes(QAbstractScrollArea& area);

} // namespace bruitel
