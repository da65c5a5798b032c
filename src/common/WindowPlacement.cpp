#include "common/WindowPlacement.h"

#include <cmath>

namespace bruitel {

namespace {

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

int TwipsToPixels(int twips, int twipsPerPixel) {
    if (twipsPerPixel <= 0)
        return twips;
    return Round(static_cast<double>(twips) / twipsPerPixel);
}

TwipSize ScreenInTwips(int widthPixels, int heightPixels, int twipsPerPixel) {
    return {PixelsToTwips(widthPixels, twipsPerPixel), PixelsToTwips(heightPixels, twipsPerPixel)};
}

TwipPoint MainWindowStartPosition(TwipSize screen, TwipSize window, int twipsPerPixel) {
    const int screenPixels = twipsPerPixel > 0 ? screen.Width / twipsPerPixel : screen.Width;
    double left = 0;
    if (screenPixels < 1280)
        left = (screen.Width - window.Width) / 2.0;
    else
        left = (screen.Width - window.Width - 0.18 * screen.Width) / 2.0;
    TwipPoint position{Round(left), Round((screen.Height - window.Height) / 2.0)};
    if (position.Left < 0)
        position.Left = 0;
    return position;
}

TwipPoint CentredOnScreen(TwipSize screen, TwipSize window) {
    return {Round((screen.Width - window.Width) / 2.0),
            Round((screen.Height - window.Height) / 2.0)};
}

BesideButtonPlacement PlaceBesideButton(const BesideButtonRequest& request) {
    BesideButtonPlacement result;
    result.owners = request.owners;
    TwipRect& dialog = result.dialog;
    dialog.Width = request.dialog.Width;
    dialog.Height = request.dialog.Height;

    const TwipRect owner = request.owners.empty() ? TwipRect{} : request.owners.front();
    dialog.Left = owner.Left;
    dialog.Top = owner.Top;
    for (const TwipPoint& container : request.containers) {
        dialog.Left += container.Left;
        dialog.Top += container.Top;
    }
    dialog.Left += request.button.Left + request.button.Width +
                   PixelsToTwips(request.dxPixels, request.twipsPerPixelX);
    dialog.Top += request.button.Top + PixelsToTwips(request.dyPixels, request.twipsPerPixelY);

    int shiftX = 0;
    int shiftY = 0;
    if (dialog.Right() > request.screen.Width) {
        const int newLeft = request.screen.Width - dialog.Width;
        shiftX = dialog.Left - newLeft;
        dialog.Left = newLeft;
    }
    if (dialog.Bottom() > request.screen.Height) {
        const int newTop = request.screen.Height - dialog.Height;
        shiftY = dialog.Top - newTop;
        dialog.Top = newTop;
    }

    for (TwipRect& window : result.owners) {
        window.Left -= shiftX;
        window.Top -= shiftY;
    }
    if (!result.owners.empty()) {
        TwipRect& mainWindow = result.owners.back();
        if (mainWindow.Left < 0)
            mainWindow.Left = 0;
        if (mainWindow.Top < 0)
            mainWindow.Top = 0;
    }
    return result;
}

SamplePickerPlacement PlaceSamplePicker(TwipRect mainWindow, TwipSize picker, TwipSize screen) {
    SamplePickerPlacement result;
    result.mainWindow = mainWindow;
    TwipRect& main = result.mainWindow;
    if (main.Bottom() > screen.Height)
        main.Top = screen.Height - main.Height;

    TwipRect& p = result.picker;
    p.Width = picker.Width;
    p.Height = picker.Height;
    p.Left = main.Right();
    p.Top = main.Top + Round((main.Height - picker.Height) / 2.0);
    if (p.Right() > screen.Width) {
        p.Left = screen.Width - p.Width;
        main.Left = p.Left - main.Width;
        if (main.Left < 0)
            main.Left = 0;
    }
    return result;
}

TwipRect SwitchMainWindowLayout(TwipRect window, bool toTall, int screenHeight) {
    if (!toTall) {
        window.Height = MainWindowCompactHeight;
        return window;
    }
    window.Height = MainWindowTallHeight;
    if (window.Bottom() > screenHeight)
        window.Top = screenHeight - window.Height;
    return window;
}

void DragState::MouseDown(double x, double y) {
    DragX = Round(x);
    DragY = Round(y);
}

std::optional<TwipPoint> DragState::MouseMove(double x, double y) const {
    if (!dragging())
        return std::nullopt;
    return TwipPoint{Round(x) - DragX, Round(y) - DragY};
}

void DragState::MouseUp() {
    DragX = NoDrag;
    DragY = NoDrag;
}

} // namespace bruitel
