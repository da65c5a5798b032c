#pragma once

class QAbstractItemView;

namespace bruitel {

// The lists whose entries carry a check box take a colour pair of the user's (a dark background
// for most), on which the style's own check boxes are hardly seen: an unticked box is drawn in
// shades of the background. This gives `list` check boxes drawn in the list's own colours: the
// frame and the tick in its text colour over its background colour (also on a selected entry),
// so ticked and unticked entries read in every colour pair, and follow a new pair at once.
// Everything else is drawn by the application's style.
void UseReadableCheckBoxes(QAbstractItemView& list);

} // namespace bruitel
