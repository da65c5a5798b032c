#pragma once

#include <optional>
#include <vector>

namespace bruitel {

// Window positions and sizes are kept in twips, 15 to the pixel.
inline constexpr int TwipsPerPixel = 15;

constexpr int PixelsToTwips(int pixels, int twipsPerPixel = TwipsPerPixel) {
    return pixels * twipsPerPixel;
}
// Rounded to the nearest pixel.
int TwipsToPixels(int twips, int twipsPerPixel = TwipsPerPixel);

struct TwipPoint {
    int Left = 0;
    int Top = 0;
    bool operator==(const TwipPoint&) const = default;
};

struct TwipSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TwipSize&) const = default;
};

struct TwipRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TwipRect&) const = default;
};

// A rectangle in pixels -> twips (the screen's available area: the screen without its task
// bars and docks).
TwipRect AreaInTwips(int leftPixels, int topPixels, int widthPixels, int heightPixels,
                     int twipsPerPixel = TwipsPerPixel);

// The screen a window is on, among the desktop's screens (each its whole extent, the primary
// first): the one that holds the centre of the window. A window whose centre lies on no screen
// (in a gap between two, or off the desktop) is on the screen nearest to that centre; the
// earlier screen wins a tie. -1 when there is no screen.
int ScreenHolding(TwipRect window, const std::vector<TwipRect>& screens);

// Every placement rule below ends by keeping each window it places in the screen's available
// area: a window that fits there lies wholly inside it; a wider or taller one stands against
// the area's left or top edge, so its title strip, header and main buttons stay on screen.
TwipRect KeepInArea(TwipRect window, TwipRect area);

// Where the main window opens at start-up. On a screen narrower than 1280 pixels it is
// centred in the area; on a wider one it stands left of centre by 9% of the area's width
// (leaving room for the dialogs that open at its right). Kept in the area.
TwipPoint MainWindowStartPosition(TwipRect area, TwipSize window,
                                  int twipsPerPixel = TwipsPerPixel);

// Centred in the area, and kept in it (help, viewer, language and statistics windows).
TwipPoint CentredOnScreen(TwipRect area, TwipSize window);

// A dialog opening beside the button of its owner window that stands for it.
struct BesideButtonRequest {
    TwipSize dialog;
    // The owner chain, nearest first: [0] the window holding the button (the main window, or
    // the preferences dialog for its own sub-dialogs), then its owner, ... The last one is the
    // main window, the only one kept from going off the top or left edge.
    std::vector<TwipRect> owners;
    // Left/Top of each container between the owner and the button, outermost first.
    std::vector<TwipPoint> containers;
    TwipRect button; // inside the innermost container
    int dxPixels = 0;
    int dyPixels = 0;
    // The available area of the screen the dialog opens on: its owner's.
    TwipRect screen;
    // The available area of the screen each owner is on, in the order of `owners`; an owner
    // without an entry is on `screen`.
    std::vector<TwipRect> ownerScreens;
    int twipsPerPixelX = TwipsPerPixel;
    int twipsPerPixelY = TwipsPerPixel;
};

struct BesideButtonPlacement {
    TwipRect dialog;
    std::vector<TwipRect> owners; // the owner chain after the shift, same order
};

// The dialog goes dx pixels right of the button's right edge and dy pixels below its top.
// When it would reach past the right or bottom edge of the area it is pulled back against that
// edge, and every window of the owner chain moves by the same amount, so the button stays
// beside the dialog. Then the dialog is kept in the area, and every window of the chain in the
// area of its own screen.
BesideButtonPlacement PlaceBesideButton(const BesideButtonRequest& request);

// The sample picker opens against the main window's right edge, centred on it vertically.
struct SamplePickerPlacement {
    TwipRect mainWindow;
    TwipRect picker;
};
// The main window is first brought up when it reaches below the area, no higher than the
// area's top (a window taller than the area stays against its top). When the picker would
// pass the area's right edge it stands against that edge and the main window moves to its left.
// Both are then kept in the area.
SamplePickerPlacement PlaceSamplePicker(TwipRect mainWindow, TwipSize picker, TwipRect area);

// The main window's two layouts.
inline constexpr int MainWindowCompactHeight = 10390;
inline constexpr int MainWindowTallHeight = 12130;
inline constexpr int MainPanelCompactHeight = 9855; // Picture8 and the title bar
inline constexpr int MainPanelTallHeight = 11595;

// The main window after switching layout: the new height; switching to tall also moves it up
// so that its bottom meets the area's bottom when it would reach below, its top staying in the
// area; switching to compact keeps its Top.
TwipRect SwitchMainWindowLayout(TwipRect window, bool toTall, TwipRect area);

// Dragging a window by its title image. Positions are in twips inside the image; while no
// drag is under way DragX holds NoDrag.
inline constexpr int NoDrag = -9999;

struct DragState {
    int DragX = NoDrag;
    int DragY = NoDrag;

    bool dragging() const { return DragX != NoDrag; }
    // Mouse down (any button): the grab point, rounded to whole twips.
    void MouseDown(double x, double y);
    // Mouse move: how far the window must move (twips) so the grab point stays under the
    // mouse; nothing while no drag is under way.
    std::optional<TwipPoint> MouseMove(double x, double y) const;
    // Mouse up: the drag ends.
    void MouseUp();
};

} // namespace bruitel
