#include "widgets/WindowConventions.h"

#include "platform/Platform.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstddef>

namespace bruitel {

namespace {

double ToTwips(double pixels) {
    return pixels * TwipsPerPixel;
}

} // namespace

TitleDrag::TitleDrag(QWidget& title) : QObject(&title), m_title(&title) {
    title.installEventFilter(this);
}

void TitleDrag::mouseDown(QPointF position) {
    m_drag.MouseDown(ToTwips(position.x()), ToTwips(position.y()));
}

void TitleDrag::mouseMove(QPointF position) {
    if (const auto delta = m_drag.MouseMove(ToTwips(position.x()), ToTwips(position.y())))
        MoveWindowByTwips(*m_title->window(), *delta);
}

void TitleDrag::mouseUp() {
    m_drag.MouseUp();
}

bool TitleDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_title)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position inside the title as it stands now: the event's own local position may
        // still refer to where the window was before the last move.
        const QPointF position = m_title->mapFromGlobal(mouse->globalPosition());
        if (event->type() == QEvent::MouseButtonPress)
            mouseDown(position);
        else if (event->type() == QEvent::MouseMove)
            mouseMove(position);
        else
            mouseUp();
        // Taken here, so the title keeps the mouse for the whole drag.
        event->accept();
        return true;
    }
    default:
        break;
    }
    return false;
}

void MoveWindowByTwips(QWidget& window, TwipPoint delta) {
    window.move(window.pos() + QPoint(TwipsToPixels(delta.Left), TwipsToPixels(delta.Top)));
}

TwipRect TwipGeometry(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    return {PixelsToTwips(frame.x()), PixelsToTwips(frame.y()), PixelsToTwips(frame.width()),
            PixelsToTwips(frame.height())};
}

void SetTwipPosition(QWidget& window, TwipPoint position) {
    window.move(TwipsToPixels(position.Left), TwipsToPixels(position.Top));
}

void SetTwipGeometry(QWidget& window, const TwipRect& rect) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    // The frame's extra size (none for the frameless windows) is kept out of the client size.
    const int extraWidth = frame.width() - inner.width();
    const int extraHeight = frame.height() - inner.height();
    window.resize(TwipsToPixels(rect.Width) - extraWidth, TwipsToPixels(rect.Height) - extraHeight);
    SetTwipPosition(window, {rect.Left, rect.Top});
}

namespace {

TwipRect PixelsToTwipRect(const QRect& r) {
    return AreaInTwips(r.x(), r.y(), r.width(), r.height());
}

// The platform's screens, asked for once: the available area of the screen a window is on.
class Desktop {
public:
    // The platform lists at least one screen, the primary first.
    explicit Desktop(Platform& platform) : m_screens(platform.Screens()) {
        for (const ScreenGeometry& screen : m_screens)
            m_whole.push_back(PixelsToTwipRect(screen.whole));
    }

    TwipRect areaOf(const TwipRect& window) const {
        const int index = std::max(ScreenHolding(window, m_whole), 0);
        return PixelsToTwipRect(m_screens[static_cast<std::size_t>(index)].available);
    }
    TwipRect primaryArea() const { return PixelsToTwipRect(m_screens.front().available); }

private:
    std::vector<ScreenGeometry> m_screens;
    std::vector<TwipRect> m_whole;
};

} // namespace

TwipRect ScreenTwips(Platform& platform, const QWidget& window) {
    return Desktop(platform).areaOf(TwipGeometry(window));
}

void KeepInScreenArea(QWidget& window, const TwipRect& area) {
    const TwipRect kept = KeepInArea(TwipGeometry(window), area);
    SetTwipPosition(window, {kept.Left, kept.Top});
}

void SetFixedSizeOnScreen(QWidget& window, QSize size, Platform& platform) {
    const TwipRect screen = ScreenTwips(platform, window);
    window.setFixedSize(size);
    KeepInScreenArea(window, screen);
}

TwipRect PlaceMainWindowAtStart(QWidget& mainWindow, Platform& platform) {
    // A window the program has moved before has its place on the desktop; a new one has none.
    const Desktop desktop(platform);
    const TwipRect window = TwipGeometry(mainWindow);
    const TwipRect screen =
        mainWindow.testAttribute(Qt::WA_Moved) ? desktop.areaOf(window) : desktop.primaryArea();
    SetTwipPosition(mainWindow, MainWindowStartPosition(screen, {window.Width, window.Height}));
    return screen;
}

void CentreOnScreen(QWidget& window, const QWidget& owner, Platform& platform) {
    const TwipRect rect = TwipGeometry(window);
    SetTwipPosition(window,
                    CentredOnScreen(ScreenTwips(platform, owner), {rect.Width, rect.Height}));
}

void PlaceBesideButton(QWidget& dialog, const std::vector<QWidget*>& owners, const QWidget& button,
                       int dxPixels, int dyPixels, Platform& platform) {
    if (owners.empty() || owners.front() == nullptr)
        return;
    QWidget& owner = *owners.front();

    BesideButtonRequest request;
    const TwipRect dialogRect = TwipGeometry(dialog);
    request.dialog = {dialogRect.Width, dialogRect.Height};
    for (const QWidget* window : owners)
        request.owners.push_back(window ? TwipGeometry(*window) : TwipRect{});
    // The containers between the owner and the button come down to one offset: the button's
    // parent's position measured from the owner's outer corner.
    const QPoint clientOffset = owner.geometry().topLeft() - owner.frameGeometry().topLeft();
    const QWidget* parent = button.parentWidget();
    QPoint parentOffset = clientOffset;
    if (parent != nullptr && parent != &owner)
        parentOffset += parent->mapTo(&owner, QPoint(0, 0));
    request.containers = {{PixelsToTwips(parentOffset.x()), PixelsToTwips(parentOffset.y())}};
    const QRect b = button.geometry();
    request.button = {PixelsToTwips(b.x()), PixelsToTwips(b.y()), PixelsToTwips(b.width()),
                      PixelsToTwips(b.height())};
    request.dxPixels = dxPixels;
    request.dyPixels = dyPixels;
    // The dialog opens on its owner's screen; each owner is kept on its own.
    const Desktop desktop(platform);
    for (const TwipRect& window : request.owners)
        request.ownerScreens.push_back(desktop.areaOf(window));
    request.screen = request.ownerScreens.front();

    const BesideButtonPlacement placed = bruitel::PlaceBesideButton(request);
    // Every window of the chain moves, also when the shift is 0.
    for (std::size_t i = 0; i < owners.size(); ++i)
        if (owners[i] != nullptr)
            SetTwipPosition(*owners[i], {placed.owners[i].Left, placed.owners[i].Top});
    SetTwipPosition(dialog, {placed.dialog.Left, placed.dialog.Top});
}

void PlaceSamplePicker(QWidget& picker, QWidget& mainWindow, Platform& platform) {
    const TwipRect pickerRect = TwipGeometry(picker);
    const SamplePickerPlacement placed =
        bruitel::PlaceSamplePicker(TwipGeometry(mainWindow), {pickerRect.Width, pickerRect.Height},
                                   ScreenTwips(platform, mainWindow));
    SetTwipPosition(mainWindow, {placed.mainWindow.Left, placed.mainWindow.Top});
    SetTwipPosition(picker, {placed.picker.Left, placed.picker.Top});
}

} // namespace bruitel
