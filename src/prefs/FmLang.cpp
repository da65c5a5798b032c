#include "prefs/FmLang.h"

#include "widgets/MainWindowLink.h"

#include <QButtonGroup>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bruitel {

namespace {

// Room beside a window's title for the window manager's buttons (close, and often minimize and
// maximize) and the frame's margins, in pixels.
constexpr int TitleButtonsRoom = 120;

} // namespace

FmLang::FmLang(MainWindowLink& main) : QDialog(nullptr), m_main(main) {
    setObjectName(QStringLiteral("FmLang"));
    setWindowTitle(QStringLiteral("Select language"));
    // A fixed dialog: no resizing, no help or maximize box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    LbLang = new QLabel(QStringLiteral("Select Language"), this);
    LbLang->setObjectName(QStringLiteral("LbLang"));
    OpLang[0] = new QRadioButton(QStringLiteral("English"), this);
    OpLang[0]->setObjectName(QStringLiteral("OpLang(0)"));
    OpLang[1] = new QRadioButton(QString::fromUtf8("Français"), this);
    OpLang[1]->setObjectName(QStringLiteral("OpLang(1)"));
    auto* group = new QButtonGroup(this);
    group->addButton(OpLang[0], 0);
    group->addButton(OpLang[1], 1);
    OpLang[0]->setChecked(true);
    CdOK = new QPushButton(QStringLiteral("OK"), this);
    CdOK->setObjectName(QStringLiteral("CdOK"));
    CdOK->setDefault(true);
    CdQuit = new QPushButton(QStringLiteral("Quit"), this);
    CdQuit->setObjectName(QStringLiteral("CdQuit"));
    CdQuit->setAutoDefault(false);

    auto* options = new QVBoxLayout;
    options->addWidget(OpLang[0]);
    options->addWidget(OpLang[1]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CdOK);
    buttons->addWidget(CdQuit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(LbLang);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A window manager draws the title in the frame, in a bold font of about this size, beside
    // its own buttons: the dialog is made wide enough for the whole title and those buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    LbLang->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) +
                            TitleButtonsRoom);

    connect(CdOK, &QPushButton::clicked, this, [this] { CdOK_Click(); });
    connect(CdQuit, &QPushButton::clicked, this, [this] { CdQuit_Click(); });
    adjustSize();
}

void FmLang::Form_Load() {
    m_main.centreOnScreen(*this);
}

void FmLang::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Load();
}

void FmLang::CdOK_Click() {
    // Setting the main window's option re-captions it at once.
    m_main.setLanguage(OpLang[1]->isChecked() ? DisplayLanguage::French : DisplayLanguage::English);
    accept();
}

void FmLang::CdQuit_Click() {
    // The start-up ends the program on a rejected dialog and writes nothing.
    reject();
}

} // namespace bruitel
