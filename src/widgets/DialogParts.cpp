/*
 * Builds the pieces the dialogs share: a fixed-pitch font, picture buttons, notice of a list
 * choice, and three kinds of title strip. One strip is placed by coordinates, one by layouts with
 * a gradient, and one switches between active and inactive colours. The builders that make widgets
 * create them as children of the widget passed, so Qt's parenting owns them. MakeTitleStrip builds
 * a TitleStrip, and SetTitleStripActive recolours it later.
 */
#include "widgets/DialogParts.h"

#include "widgets/ControlColors.h"
#include "widgets/WindowConventions.h"

#include <QColor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace bruitel {

namespace {
// The strip's two colours in ToQColor's &H00BBGGRR form, chosen by SetTitleStripActive.
constexpr ColorValue ActiveStrip = 0x800000;
constexpr ColorValue InactiveStrip = 0xC0C0C0;
} // namespace

QFont FixedFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                      QStringLiteral("Courier")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    return font;
}

QPushButton* MakePictureButton(QWidget* parent, const char* name, CommandGlyph glyph) {
    auto* button = MakeNamed<QPushButton>(parent, name);
    button->setIcon(CommandIcon(glyph));
    button->setIconSize(QSize(20, 20));
    button->setAutoDefault(false);
    return button;
}

void ConnectChoice(QListWidget* list, QObject* context, const std::function<void()>& handler) {
    // Both connections share one flag, set when a change of the current row comes with a mouse
    // button down. Example: a press on a new entry runs the handler at the row change and sets the
    // flag, and the click that follows only clears it, so the handler runs once. A click on the
    // current entry changes no row, finds the flag clear and runs the handler.
    auto changedByPress = std::make_shared<bool>(false);
    QObject::connect(list, &QListWidget::currentRowChanged, context, [handler, changedByPress] {
        *changedByPress = QGuiApplication::mouseButtons() != Qt::NoButton;
        handler();
    });
    QObject::connect(list, &QListWidget::itemClicked, context, [handler, changedByPress] {
        if (!*changedByPress)
            handler();
        *changedByPress = false;
    });
}

QLabel* MakeTitleImage(QWidget& dialog, int width, int height, const QColor& back) {
    auto* image = MakeNamed<QLabel>(&dialog, "Image1");
    image->setGeometry(0, 0, width, height);
    // Autofill makes the palette's Window colour paint the strip; the palette is changed on the
    // image alone.
    image->setAutoFillBackground(true);
    QPalette strip = image->palette();
    strip.setColor(QPalette::Window, back);
    image->setPalette(strip);
    image->setCursor(Qt::SizeAllCursor);
    return image;
}

QLabel* MakeTitleCaption(QLabel& image, const char* name, int width, int height) {
    auto* caption = MakeNamed<QLabel>(&image, name);
    caption->setGeometry(8, 0, width - 16, height);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    QPalette text = caption->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(text);
    return caption;
}

QFrame* MakeBoxedBody(QWidget& dialog) {
    auto* body = new QFrame(&dialog);
    body->setFrameShape(QFrame::Box);
    body->setLineWidth(1);
    // Zero margins make the frame fill the dialog; the layout only takes hold if the dialog has
    // none yet.
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);
    return body;
}

QLabel* MakeGradientTitleImage(QWidget* parent, int height) {
    auto* image = MakeNamed<QLabel>(parent, "Image1");
    image->setFixedHeight(height);
    image->setCursor(Qt::SizeAllCursor);
    // The strip alone: its labels and buttons keep their own look.
    image->setStyleSheet(
        QStringLiteral("QLabel#Image1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 #203050, stop:1 #5070a0); }"));
    return image;
}

QLabel* MakeGradientTitleCaption(QLabel& image, const char* name) {
    auto* caption = MakeNamed<QLabel>(&image, name);
    // The caption has no background of its own, so the image's gradient shows behind it.
    caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: none;"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    return caption;
}

TitleStrip MakeTitleStrip(QWidget& window, int width) {
    TitleStrip strip;
    strip.Picture2 = new QFrame(&window);
    strip.Picture2->setObjectName(QStringLiteral("Picture2"));
    strip.Picture2->setGeometry(0, 0, width, TitleStripHeight);
    strip.Picture2->setAutoFillBackground(true);
    strip.Image1 = new QLabel(strip.Picture2);
    strip.Image1->setObjectName(QStringLiteral("Image1"));
    strip.Image1->setGeometry(0, 0, width, TitleStripHeight);
    strip.Image1->setCursor(Qt::SizeAllCursor);
    strip.Drag = new TitleDrag(*strip.Image1);
    // Label3 is made after Image1, so it lies above it; being transparent to the mouse, it lets
    // presses reach Image1 and its TitleDrag.
    strip.Label3 = new QLabel(strip.Picture2);
    strip.Label3->setObjectName(QStringLiteral("Label3"));
    strip.Label3->setGeometry(8, 0, width - 16, TitleStripHeight);
    strip.Label3->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = strip.Label3->font();
    bold.setBold(true);
    strip.Label3->setFont(bold);
    SetTitleStripActive(strip, true);
    return strip;
}

void SetTitleStripActive(TitleStrip& strip, bool active) {
    const QColor back = ToQColor(active ? ActiveStrip : InactiveStrip);
    // SetBackColor turns on the title's own background fill, so the title takes the same colour as
    // the strip.
    SetBackColor(strip.Picture2, back);
    SetBackColor(strip.Label3, back);
    SetTextColor(strip.Label3, active ? QColor(Qt::white) : QColor(Qt::black));
}

} // namespace bruitel
