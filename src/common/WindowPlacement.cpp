/*
 * Computes window positions in twips from screen areas: converting between pixels and twips,
 * choosing the screen nearest a window's centre, and clamping a rectangle into an area. KeepInArea
 * is the last step of the start, centring, beside-button and picker placements, so a window too
 * large for the area ends against its left or top edge. PlaceBesideButton and PlaceSamplePicker
 * first move several windows by one shared amount, then clamp each on its own. DragState holds a
 * grab point from MouseDown to MouseUp, with NoDrag meaning no drag.
 */
#include "common/WindowPlacement.h"

#include <cmath>
#include <cstddef>

namespace bruitel {

namespace {

// std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

// A scale of zero or less returns the twips unchanged rather than dividing by it; 1000 twips at 15
// per pixel is 66.67, which rounds to 67.
int TwipsToPixels(int twips, int twipsPerPixel) {
    if (twipsPerPixel <= 0)
        return twips;
    return Round(static_cast<double>(twips) / twipsPerPixel);
}

TwipRect AreaInTwips(int leftPixels, int topPixels, int widthPixels, int heightPixels,
                     int twipsPerPixel) {
    return {PixelsToTwips(leftPixels, twipsPerPixel), PixelsToTwips(topPixels, twipsPerPixel),
            PixelsToTwips(widthPixels, twipsPerPixel), PixelsToTwips(heightPixels, twipsPerPixel)};
}

int ScreenHolding(TwipRect window, const std::vector<TwipRect>& screens) {
    // The centre is summed in long long so that a window near int's limits cannot overflow; Width
    // / 2 truncates, so a width of 15 adds 7.
    const long long centreX = static_cast<long long>(window.Left) + window.Width / 2;
    const long long centreY = static_cast<long long>(window.Top) + window.Height / 2;
    int nearest = -1;
    long long nearestDistance = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const TwipRect& screen = screens[i];
        // How far the centre lies outside the screen, each way (0 when inside).
        const long long dx = centreX < screen.Left       ? screen.Left - centreX
                             : centreX >= screen.Right() ? centreX - screen.Right() + 1
                                                         : 0;
        const long long dy = centreY < screen.Top         ? screen.Top - centreY
                             : centreY >= screen.Bottom() ? centreY - screen.Bottom() + 1
                                                          : 0;
        // Squared distance orders the screens the same way as true distance, with no square root.
        // Right() is one past the screen, so a centre at x 100 against a screen spanning 0 to 80
        // gives dx 21.
        const long long distance = dx * dx + dy * dy;
        // Only a strictly smaller distance replaces the choice, so the earlier screen wins a tie;
        // the first screen is always taken.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    // Stays -1 only when the screen list is empty.
    return nearest;
}

TwipRect KeepInArea(TwipRect window, TwipRect area) {
    // Right and bottom first, so that a window larger than the area ends against its left and
    // top edges.
    if (window.Right() > area.Right())
        window.Left = area.Right() - window.Width;
    // A window 3000 wide in an area 0 to 2000 is first moved to Left -1000, then to 0 here, so its
    // left edge shows.
    if (window.Left < area.Left)
        window.Left = area.Left;
    if (window.Bottom() > area.Bottom())
        window.Top = area.Bottom() - window.Height;
    if (window.Top < area.Top)
        window.Top = area.Top;
    return window;
}

namespace {

// Wraps the point and size into one rectangle for KeepInArea and keeps only its new corner.
TwipPoint KeptAt(TwipPoint position, TwipSize window, TwipRect area) {
    const TwipRect kept =
        KeepInArea({position.Left, position.Top, window.Width, window.Height}, area);
    return {kept.Left, kept.Top};
}

} // namespace

TwipPoint MainWindowStartPosition(TwipRect area, TwipSize window, int twipsPerPixel) {
    // Area width in whole pixels by integer division; 28800 twips at 15 gives 1920, so the wide
    // rule applies.
    const int areaPixels = twipsPerPixel > 0 ? area.Width / twipsPerPixel : area.Width;
    double left = 0;
    // Subtracting 18% of the width before halving moves the window 9% left of centre: area 28800
    // and window 12000 give 5808 instead of 8400, a shift of 2592.
    if (areaPixels < 1280)
        left = (area.Width - window.Width) / 2.0;
    else
        left = (area.Width - window.Width - 0.18 * area.Width) / 2.0;
    // Offsets are relative to the area, so its Left and Top are added; a window larger than the
    // area gets a negative offset, which KeptAt then clamps.
    const TwipPoint position{area.Left + Round(left),
                             area.Top + Round((area.Height - window.Height) / 2.0)};
    return KeptAt(position, window, area);
}

TwipPoint CentredOnScreen(TwipRect area, TwipSize window) {
    // A window wider or taller than the area gets a negative offset here, which KeptAt then turns
    // into the area's left or top edge.
    const TwipPoint position{area.Left + Round((area.Width - window.Width) / 2.0),
                             area.Top + Round((area.Height - window.Height) / 2.0)};
    return KeptAt(position, window, area);
}

BesideButtonPlacement PlaceBesideButton(const BesideButtonRequest& request) {
    BesideButtonPlacement result;
    result.owners = request.owners;
    TwipRect& dialog = result.dialog;
    dialog.Width = request.dialog.Width;
    dialog.Height = request.dialog.Height;

    // With no owner the dialog is placed from (0, 0), and no owner windows are moved.
    const TwipRect owner = request.owners.empty() ? TwipRect{} : request.owners.front();
    dialog.Left = owner.Left;
    dialog.Top = owner.Top;
    // The button's position is relative to the innermost container, so every container's offset is
    // added on the way down.
    for (const TwipPoint& container : request.containers) {
        dialog.Left += container.Left;
        dialog.Top += container.Top;
    }
    // dx and dy are converted with separate horizontal and vertical scales.
    dialog.Left += request.button.Left + request.button.Width +
                   PixelsToTwips(request.dxPixels, request.twipsPerPixelX);
    dialog.Top += request.button.Top + PixelsToTwips(request.dyPixels, request.twipsPerPixelY);

    const TwipRect& area = request.screen;
    int shiftX = 0;
    int shiftY = 0;
    // Only right and bottom overflow is undone here, and the distance is kept: dialog right 30000,
    // width 6000 and area right 28800 give Left 22800 and shiftX 1200.
    if (dialog.Right() > area.Right()) {
        const int newLeft = area.Right() - dialog.Width;
        shiftX = dialog.Left - newLeft;
        dialog.Left = newLeft;
    }
    if (dialog.Bottom() > area.Bottom()) {
        const int newTop = area.Bottom() - dialog.Height;
        shiftY = dialog.Top - newTop;
        dialog.Top = newTop;
    }

    // Each owner moves by the same shift, then is clamped to its own screen's area, or to the
    // dialog's area when ownerScreens has no entry for it.
    for (std::size_t i = 0; i < result.owners.size(); ++i) {
        TwipRect& window = result.owners[i];
        window.Left -= shiftX;
        window.Top -= shiftY;
        window =
            KeepInArea(window, i < request.ownerScreens.size() ? request.ownerScreens[i] : area);
    }
    // The dialog is clamped last; overflow past the left or top edge, or a dialog larger than the
    // area, moves no owner.
    dialog = KeepInArea(dialog, area);
    return result;
}

SamplePickerPlacement PlaceSamplePicker(TwipRect mainWindow, TwipSize picker, TwipRect area) {
    SamplePickerPlacement result;
    result.mainWindow = mainWindow;
    TwipRect& main = result.mainWindow;
    // Raised only when its bottom passes the area's bottom.
    if (main.Bottom() > area.Bottom())
        main.Top = area.Bottom() - main.Height;
    // A main window taller than the area keeps its top edge on it, and the picker is centred
    // on the window where it stands.
    if (main.Top < area.Top)
        main.Top = area.Top;

    TwipRect& p = result.picker;
    p.Width = picker.Width;
    p.Height = picker.Height;
    // Vertical centring: main height 10390 and picker 6000 put the picker 2195 twips below the
    // main top; a taller picker starts above it.
    p.Left = main.Right();
    p.Top = main.Top + Round((main.Height - picker.Height) / 2.0);
    // The picker goes against the area's right edge and the main window directly to its left, so
    // the two still touch.
    if (p.Right() > area.Right()) {
        p.Left = area.Right() - p.Width;
        main.Left = p.Left - main.Width;
    }
    main = KeepInArea(main, area);
    p = KeepInArea(p, area);
    return result;
}

TwipRect SwitchMainWindowLayout(TwipRect window, bool toTall, TwipRect area) {
    // Compact keeps Top and is not clamped, since a shorter window stays inside wherever the tall
    // one fit.
    if (!toTall) {
        window.Height = MainWindowCompactHeight;
        return window;
    }
    window.Height = MainWindowTallHeight;
    // Area bottom 16000 and Top 5000 give bottom 17130, so Top becomes 3870.
    if (window.Bottom() > area.Bottom())
        window.Top = area.Bottom() - window.Height;
    if (window.Top < area.Top)
        window.Top = area.Top;
    return window;
}

void DragState::MouseDown(double x, double y) {
    // A second MouseDown with no MouseUp between replaces the grab point.
    DragX = Round(x);
    DragY = Round(y);
}

// The grab point lies inside the title image, which moves with the window, so the offset between
// the mouse and the grab point is how far the window must go: grab 300 and mouse 450 give 150.
std::optional<TwipPoint> DragState::MouseMove(double x, double y) const {
    if (!dragging())
        return std::nullopt;
    return TwipPoint{Round(x) - DragX, Round(y) - DragY};
}

// Both are reset, though dragging() reads only DragX.
void DragState::MouseUp() {
    DragX = NoDrag;
    DragY = NoDrag;
}

} // namespace bruitel
