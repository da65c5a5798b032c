#pragma once

#include "common/Display.h"
#include "common/WindowPlacement.h"

#include <QObject>
#include <QPointF>
#include <QSize>

#include <vector>

class QWidget;

namespace bruitel {

class Platform;

// Lets a frameless window be dragged by its title image: mouse down (any button) on the title
// widget records the grab point (DragX, DragY in twips), every mouse move while a drag is under
// way moves the title's top-level window so that the grab point stays under the mouse, and
// mouse up ends the drag (DragX = DragY = -9999). The title's mouse presses, moves and releases
// are taken by the drag. Install one per window:
//     new TitleDrag(*Image1);   // owned by the title widget
class TitleDrag : public QObject {
public:
    explicit TitleDrag(QWidget& title);

    const DragState& state() const { return m_drag; }

    // The three steps, also callable directly; positions are pixels inside the title widget.
    void mouseDown(QPointF position);
    void mouseMove(QPointF position);
    void mouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_title;
    DragState m_drag;
};

// Moves `window` by a distance in twips (DragWindow's move).
void MoveWindowByTwips(QWidget& window, TwipPoint delta);

// A top-level window's frame position and size in twips, and back.
TwipRect TwipGeometry(const QWidget& window);
void SetTwipPosition(QWidget& window, TwipPoint position);
// Moves and resizes (the size is the frame size, as for TwipGeometry).
void SetTwipGeometry(QWidget& window, const TwipRect& rect);

// The available area (without task bars and docks), in twips, of the screen `window` is on:
// the one that holds its centre (ScreenHolding). A window is kept there when it grows, and a
// dialog opens on its owner's.
TwipRect ScreenTwips(Platform& platform, const QWidget& window);

// Moves a window into an available area (KeepInArea): the main window into the area of the
// screen it was on before its start-up layout or a panel changed its size.
void KeepInScreenArea(QWidget& window, const TwipRect& area);
// Gives a window a new fixed size and keeps it on the screen it was on before: a dialog that
// expands stays on its screen even when its centre passes onto the next one.
void SetFixedSizeOnScreen(QWidget& window, QSize size, Platform& platform);

// The main window's start-up placement, on the screen it is on when it was placed before (a
// reload), else on the primary screen. Returns that screen's available area.
TwipRect PlaceMainWindowAtStart(QWidget& mainWindow, Platform& platform);
// Centres a window on the screen its owner is on (help, viewer, language and statistics
// windows).
void CentreOnScreen(QWidget& window, const QWidget& owner, Platform& platform);
// Places `dialog` beside `button`, which lies inside owners[0]; owners lists the owner chain
// nearest first and ends with the main window (for a sub-dialog of the preferences:
// {preferences, main window}). The dialog opens on owners[0]'s screen; the owners are moved
// with it when it is pulled back onto that screen, each then kept on its own screen. Sizes are
// taken as they are now: give the dialog its size before placing it.
void PlaceBesideButton(QWidget& dialog, const std::vector<QWidget*>& owners, const QWidget& button,
                       int dxPixels, int dyPixels, Platform& platform);
// The sample picker against the main window's right edge, on the main window's screen (moves
// the main window when needed).
void PlaceSamplePicker(QWidget& picker, QWidget& mainWindow, Platform& platform);

// Background colours of the main window's WAD header (&H00BBGGRR), for DimWadHeader and
// RestoreWadHeader.
inline constexpr ColorValue WadHeaderActiveBack = 0x40C0;   // strip, labels, TxLett, TxTitre
inline constexpr ColorValue WadSelectorActiveBack = 0x80FF; // CbTWad
inline constexpr ColorValue WadHeaderDimmedBack = 0xC0C0C0; // all seven while dimmed

} // namespace bruitel
