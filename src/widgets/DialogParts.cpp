#include "widgets/DialogParts.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace bruitel {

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

QLabel* MakeTitleImage(QWidget& dialog, int width, int height, const QColor& back) {
    auto* image = MakeNamed<QLabel>(&dialog, "Image1");
    image->setGeometry(0, 0, width, height);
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
    caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: none;"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    return caption;
}

} // namespace bruitel
