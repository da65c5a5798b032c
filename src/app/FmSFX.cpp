// The main window: its controls, its layout in two heights, the display toggles of its panels
// and command groups, the dimming of the WAD header around modal dialogs and its colours.

#include "app/FmSFX.h"
#include "widgets/DialogParts.h"

#include "common/WindowPlacement.h"
#include "widgets/ContentsWideComboBox.h"
#include "widgets/ControlColors.h"
#include "widgets/Pictures.h"
#include "widgets/ReadableCheckBoxes.h"
#include "widgets/StylePictures.h"
#include "widgets/WindowConventions.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace bruitel {

namespace {

// Heights of the whole window in the compact and the tall layout. In both, the form height minus
// the panel height leaves 535 twips for the header strip (10390 - 9855 = 12130 - 11595 = 535), so
// switching the layout changes only the band below the header.
constexpr int CompactFormHeight = 10390; // twips
constexpr int TallFormHeight = 12130;
// Heights of Picture8 and of the drag bar. The tall one is 1740 twips more (11595 - 9855), the
// same amount the form grows by. sizeWindow uses that difference as the band where PbOrig lies.
constexpr int CompactPanelHeight = 9855; // Picture8 and ImBarre(0)
constexpr int TallPanelHeight = 11595;

// Text colour of the WAD header's letter, title and selector (&H00BBGGRR).
constexpr ColorValue HeaderText = 0xC0FFFF;

// Fixed sizes of our own layout, in pixels.
constexpr int BarWidth = 24;
// Margin around the panels and spacing between them. sizeWindow adds it by hand in its width sum,
// so it must stay equal to the margins and spacings that layoutControls gives the panel layouts.
constexpr int Gap = 6;
// Two command buttons share each row of a group, so CommandColumnWidth is 2 * 36 + 16 = 88 px.
constexpr int CommandButtonWidth = 36;
constexpr int CommandButtonHeight = 32;
constexpr int SmallButtonWidth = 32;
constexpr int SmallButtonHeight = 28;
// layoutControls fixes the samples panel and the letters column to these widths, and sizeWindow
// sums the same constants instead of asking the layouts. A change here moves both at once.
constexpr int SamplesPanelWidth = 224;
constexpr int LettersColumnWidth = 256;
// 88 px. The group heads are then 80 px wide, and each of the three panel toggles is (80 - 4) / 3
// = 25 px wide.
constexpr int CommandColumnWidth = 2 * CommandButtonWidth + 16;
constexpr int GroupHeadWidth = CommandColumnWidth - 8;
constexpr int GroupHeadHeight = 22;
// Close and the layout toggle are 30 px squares. The header strip stops 2 * 30 + 12 = 72 px before
// the window's right edge to leave room for them.
constexpr int CornerButtonSize = 30;

// The window background is set in the constructor; CardBack fills each panel passed through Card.
const QColor WindowBack(0xdc, 0xe1, 0xe7);
const QColor CardBack(0xf4, 0xf6, 0xf8);

// Fills a fixed array with N new widgets of type T under parent and names each "name(i)". For
// example, makeArray(ImBarre, this, "ImBarre") on a three-element array makes ImBarre(0),
// ImBarre(1) and ImBarre(2). The parent owns them.
template <class T, std::size_t N>
void makeArray(std::array<T*, N>& controls, QWidget* parent, const char* name) {
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = new T(parent);
        controls[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }
}

// Fixed size and a 20 x 20 icon. Neither auto-default nor default, so none of the commands is made
// a default push button.
void SetupCommand(QPushButton* button, CommandGlyph glyph, int width = CommandButtonWidth,
                  int height = CommandButtonHeight) {
    button->setIcon(CommandIcon(glyph));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(width, height);
    button->setAutoDefault(false);
    button->setDefault(false);
}

// The icon size is set after SetupCommand, which has just set 20 x 20. Small commands therefore
// end up 32 x 28 px with an 18 x 18 icon.
void SetupSmallCommand(QPushButton* button, CommandGlyph glyph) {
    SetupCommand(button, glyph, SmallButtonWidth, SmallButtonHeight);
    button->setIconSize(QSize(18, 18));
}

// A toggle image array: element 0 is shown and clicked, 1 holds the off picture, 2 the on one.
void SetupToggle(std::array<QToolButton*, 3>& image, ToggleKind kind, QSize size) {
    // Only elements 1 and 2 get pictures here. Element 0 shows nothing until ShowTogglePicture
    // copies one onto it, which ApplyDesignDisplay does for every toggle array.
    image[1]->setIcon(ToggleIcon(kind, false, size));
    image[2]->setIcon(ToggleIcon(kind, true, size));
    for (QToolButton* element : image) {
        element->setIconSize(size);
        element->setFixedSize(size);
        element->setAutoRaise(true);
        element->setFocusPolicy(Qt::NoFocus);
        element->setCursor(Qt::PointingHandCursor);
    }
    // The holders are never shown; only element 0 is placed and clicked.
    image[1]->hide();
    image[2]->hide();
}

// Element 0 takes the picture of element 2 (on) or 1 (off).
void ShowTogglePicture(std::array<QToolButton*, 3>& image, bool on) {
    // The icon is copied, so element 0 shows whatever state the caller passes. The caller keeps
    // the matching flag in CurrentDisplay.
    image[0]->setIcon(image[on ? 2 : 1]->icon());
}

// The drag bar's picture for the tall or compact layout, held by ImBarre(2) or ImBarre(1) and
// drawn the first time it is asked for.
QPixmap BarPicture(std::array<QLabel*, 3>& bar, bool tall) {
    // For example, tall picks ImBarre(2) and draws a bar 24 px wide and TwipsToPixels(11595) high;
    // compact uses ImBarre(1) and 9855 twips.
    QLabel* holder = bar[tall ? 2 : 1];
    // Drawn once per holder; every later call returns the stored pixmap.
    if (holder->pixmap().isNull())
        holder->setPixmap(DragBarPicture(
            QSize(BarWidth, TwipsToPixels(tall ? TallPanelHeight : CompactPanelHeight))));
    return holder->pixmap();
}

void SetShown(std::initializer_list<QWidget*> controls, bool shown) {
    for (QWidget* control : controls)
        control->setVisible(shown);
}

// Whether the controls keep their room in their layout while they are hidden.
void KeepRoomWhenHidden(std::initializer_list<QWidget*> controls, bool keep) {
    // With retainSizeWhenHidden set, a hidden widget still takes its space in its layout. Clearing
    // it lets the neighbours close up over the gap.
    for (QWidget* control : controls) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(keep);
        control->setSizePolicy(policy);
    }
}

// A styled panel frame with autofill on, so CardBack is painted under its children. Returns the
// same frame.
QFrame* Card(QFrame* frame) {
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, CardBack);
    frame->setPalette(palette);
    return frame;
}

void PanelTitle(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

// Drops the cached size hints of every layout under a widget, nested ones included, so a
// change of caption or visibility counts at once.
void InvalidateLayouts(QWidget* widget) {
    // findChildren searches recursively, so layouts of grandchildren are dropped too and the next
    // minimumSizeHint is computed afresh.
    for (QLayout* layout : widget->findChildren<QLayout*>())
        layout->invalidate();
    if (widget->layout() != nullptr)
        widget->layout()->invalidate();
}

// A null entry becomes a stretch. For example, Row({Label11, nullptr, CdPlay2, CdStopS2}) keeps
// the title at the left and pushes the two buttons to the right. The layout is returned
// unparented; the caller adds it.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int spacing = 4) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QWidget* widget : widgets) {
        if (widget == nullptr)
            row->addStretch(1);
        else
            row->addWidget(widget);
    }
    return row;
}

} // namespace

// No system frame: the window is moved by dragging ImBarre(0) (see connectControls).
FmSFX::FmSFX(Platform& platform, std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("FmSFX"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowBack);
    setPalette(palette);

    // Before the first paint, which would otherwise load every image-format plugin for it.
    PreloadGroupBoxFrame();
    // Built with the layout held, and then only sized: the controls are placed once, in their
    // final state, when the window is loaded or first shown. Until then the window has its
    // design size, by which the start-up places it on the screen.
    m_layoutHeld = true;
    // Controls must exist before layoutControls places them and connectControls wires them.
    // ApplyDesignDisplay then runs while m_layoutHeld is set, so its relayout only sets
    // m_layoutPending.
    createControls();
    layoutControls();
    connectControls();
    ApplyDesignDisplay();
    OpLang_Click(0);
    setWindowTitle(QString());
    m_layoutHeld = false;
    // sizeWindow sets the fixed size and the top-level geometries without activating any layout.
    // m_layoutPending, set by ApplyDesignDisplay, makes the first setVisible(true) run layoutNow.
    sizeWindow();
}

FmSFX::~FmSFX() = default;

// Makes every control under its final parent, with an object name equal to its member name, then
// sets fixed texts and initial states. Nothing is added to a layout here.
void FmSFX::createControls() {
    makeArray(ImBarre, this, "ImBarre");
    Picture18 = MakeNamed<QFrame>(this, "Picture18");
    // The header as active: coloured before its children are made, so that they take its
    // colours once; only the selector has colours of its own.
    SetColors(Picture18, ToQColor(WadHeaderActiveBack), ToQColor(HeaderText));
    Label5 = MakeNamed<QLabel>(Picture18, "Label5");
    TxLett = MakeNamed<QLineEdit>(Picture18, "TxLett");
    Label12 = MakeNamed<QLabel>(Picture18, "Label12");
    CbTWad = MakeNamed<ContentsWideComboBox>(Picture18, "CbTWad");
    // The selector is coloured after the header, so it keeps its own background.
    SetColors(CbTWad, ToQColor(WadSelectorActiveBack), ToQColor(HeaderText));
    Label13 = MakeNamed<QLabel>(Picture18, "Label13");
    TxTitre = MakeNamed<QLineEdit>(Picture18, "TxTitre");
    TxWAD = MakeNamed<QLineEdit>(Picture18, "TxWAD");
    // CdStop and ImPlus are children of the window itself, outside the header strip; sizeWindow
    // places them by hand at the right end.
    CdStop = MakeNamed<QPushButton>(this, "CdStop");
    makeArray(ImPlus, this, "ImPlus");

    // Holds every panel below the header, including PbOrig.
    Picture8 = MakeNamed<QFrame>(this, "Picture8");

    Picture14 = MakeNamed<QFrame>(Picture8, "Picture14");
    Card(Picture14);
    Label11 = MakeNamed<QLabel>(Picture14, "Label11");
    LiSFX = MakeNamed<QListWidget>(Picture14, "LiSFX");
    CdPlay2 = MakeNamed<QPushButton>(Picture14, "CdPlay2");
    CdStopS2 = MakeNamed<QPushButton>(Picture14, "CdStopS2");
    Frame1 = MakeNamed<QGroupBox>(Picture14, "Frame1");
    TxSearch = MakeNamed<QLineEdit>(Frame1, "TxSearch");
    CdLook = MakeNamed<QPushButton>(Frame1, "CdLook");
    makeArray(OpSens, Frame1, "OpSens");
    CkUL = MakeNamed<QCheckBox>(Frame1, "CkUL");
    LbFOK = MakeNamed<QLabel>(Frame1, "LbFOK");

    Picture16 = MakeNamed<QFrame>(Picture8, "Picture16");
    Picture11 = MakeNamed<QFrame>(Picture16, "Picture11");
    Card(Picture11);
    Label1 = MakeNamed<QLabel>(Picture11, "Label1");
    LiWAD = MakeNamed<QListWidget>(Picture11, "LiWAD");

    Picture12 = MakeNamed<QFrame>(Picture16, "Picture12");
    Card(Picture12);
    Label4 = MakeNamed<QLabel>(Picture12, "Label4");
    LbSonN = MakeNamed<QLabel>(Picture12, "LbSonN");
    LiSamp = MakeNamed<QListWidget>(Picture12, "LiSamp");
    LbNomSmp = MakeNamed<QLabel>(Picture12, "LbNomSmp");
    TxSamp = MakeNamed<QLineEdit>(Picture12, "TxSamp");
    CdAddSmp = MakeNamed<QPushButton>(Picture12, "CdAddSmp");
    CdRename = MakeNamed<QPushButton>(Picture12, "CdRename");
    CdDelSmp = MakeNamed<QPushButton>(Picture12, "CdDelSmp");
    CdChSamp = MakeNamed<QPushButton>(Picture12, "CdChSamp");
    CdPlay = MakeNamed<QPushButton>(Picture12, "CdPlay");
    CdStopS = MakeNamed<QPushButton>(Picture12, "CdStopS");
    Label6 = MakeNamed<QLabel>(Picture12, "Label6");
    TxVOL = MakeNamed<QLineEdit>(Picture12, "TxVOL");
    Label7 = MakeNamed<QLabel>(Picture12, "Label7");
    TxCH = MakeNamed<QLineEdit>(Picture12, "TxCH");
    Label8 = MakeNamed<QLabel>(Picture12, "Label8");
    TxPIT = MakeNamed<QLineEdit>(Picture12, "TxPIT");
    Label9 = MakeNamed<QLabel>(Picture12, "Label9");
    TxRAD = MakeNamed<QLineEdit>(Picture12, "TxRAD");
    CkP = MakeNamed<QCheckBox>(Picture12, "CkP");
    CkV = MakeNamed<QCheckBox>(Picture12, "CkV");
    CkR = MakeNamed<QCheckBox>(Picture12, "CkR");
    CkN = MakeNamed<QCheckBox>(Picture12, "CkN");
    CkL = MakeNamed<QCheckBox>(Picture12, "CkL");
    CdMajVal = MakeNamed<QPushButton>(Picture12, "CdMajVal");

    Picture10 = MakeNamed<QFrame>(Picture16, "Picture10");
    Card(Picture10);
    Frame3 = MakeNamed<QGroupBox>(Picture10, "Frame3");
    Picture1 = MakeNamed<QFrame>(Frame3, "Picture1");
    CdOBJ = MakeNamed<QPushButton>(Picture1, "CdOBJ");
    Label17 = MakeNamed<QLabel>(Picture1, "Label17");
    TxObjet = MakeNamed<QLineEdit>(Picture1, "TxObjet");
    CdEfface = MakeNamed<QPushButton>(Picture1, "CdEfface");
    CdAddWAD = MakeNamed<QPushButton>(Frame3, "CdAddWAD");
    CdDel = MakeNamed<QPushButton>(Frame3, "CdDel");
    CdErase = MakeNamed<QPushButton>(Frame3, "CdErase");
    Label10 = MakeNamed<QLabel>(Frame3, "Label10");
    TxReplacL = MakeNamed<QLineEdit>(Frame3, "TxReplacL");
    CdReplacL = MakeNamed<QPushButton>(Frame3, "CdReplacL");
    CdShow = MakeNamed<QPushButton>(Frame3, "CdShow");

    Picture9 = MakeNamed<QFrame>(Picture8, "Picture9");
    Card(Picture9);
    makeArray(ImFctW, Picture9, "ImFctW");
    CdViewWAD = MakeNamed<QPushButton>(Picture9, "CdViewWAD");
    CdRefW = MakeNamed<QPushButton>(Picture9, "CdRefW");
    CdLoadSAM = MakeNamed<QPushButton>(Picture9, "CdLoadSAM");
    CdLoadWAS = MakeNamed<QPushButton>(Picture9, "CdLoadWAS");
    makeArray(ImFctP, Picture9, "ImFctP");
    CdHlp = MakeNamed<QPushButton>(Picture9, "CdHlp");
    CdParam = MakeNamed<QPushButton>(Picture9, "CdParam");
    CdEdit = MakeNamed<QPushButton>(Picture9, "CdEdit");
    CdSmpCheck = MakeNamed<QPushButton>(Picture9, "CdSmpCheck");
    CdImport = MakeNamed<QPushButton>(Picture9, "CdImport");
    CdExport = MakeNamed<QPushButton>(Picture9, "CdExport");
    CdStats = MakeNamed<QPushButton>(Picture9, "CdStats");
    makeArray(ImFctM, Picture9, "ImFctM");
    CdValidW = MakeNamed<QPushButton>(Picture9, "CdValidW");
    CdCopy = MakeNamed<QPushButton>(Picture9, "CdCopy");
    makeArray(ImFctE, Picture9, "ImFctE");
    makeArray(ImWADs, Picture9, "ImWADs");
    makeArray(ImLetO, Picture9, "ImLetO");
    makeArray(ImSamp, Picture9, "ImSamp");

    PbOrig = MakeNamed<QFrame>(Picture8, "PbOrig");
    Card(PbOrig);
    FrOrig = MakeNamed<QLabel>(PbOrig, "FrOrig");
    LbOrig = MakeNamed<QLabel>(PbOrig, "LbOrig");
    Label2 = MakeNamed<QLabel>(PbOrig, "Label2");
    Label16 = MakeNamed<QLabel>(PbOrig, "Label16");
    TxLig = MakeNamed<QPlainTextEdit>(PbOrig, "TxLig");
    TxOrig = MakeNamed<QLineEdit>(PbOrig, "TxOrig");
    TxModif = MakeNamed<QLineEdit>(PbOrig, "TxModif");
    CdClipBC = MakeNamed<QPushButton>(PbOrig, "CdClipBC");
    CdRstWAD = MakeNamed<QPushButton>(PbOrig, "CdRstWAD");

    makeArray(OpLang, this, "OpLang");
    makeArray(OpWAD, this, "OpWAD");
    CkEmpty = MakeNamed<QCheckBox>(this, "CkEmpty");
    CkLoadSAM = MakeNamed<QCheckBox>(this, "CkLoadSAM");
    LbNotpad = MakeNamed<QLabel>(this, "LbNotpad");
    LbPthL = MakeNamed<QLabel>(this, "LbPthL");
    CkRefWModif = MakeNamed<QCheckBox>(this, "CkRefWModif");
    CkRstFile = MakeNamed<QCheckBox>(this, "CkRstFile");

    // Only intervals are set here (900 ms and 3000 ms); nothing in this code starts either timer.
    TmWAD = new QTimer(this);
    TmWAD->setObjectName(QStringLiteral("TmWAD"));
    TmWAD->setInterval(900);
    TmSFX = new QTimer(this);
    TmSFX->setObjectName(QStringLiteral("TmSFX"));
    TmSFX->setInterval(3000);

    // Design-time states and fixed texts (the language switch leaves these alone).
    const QFont fixed = FixedFont();

    // Hidden controls: option pairs, preferences, hand-over signals, stored pictures.
    OpLang[0]->setText(QStringLiteral("En"));
    OpLang[1]->setText(QStringLiteral("Fr"));
    // English by default; language() reads only OpLang(0).
    OpLang[0]->setChecked(true);
    // The hidden option pairs share their parent with each other: each is its own group.
    for (auto* pair : {&OpLang, &OpWAD}) {
        // QButtonGroup is exclusive by default. Radio buttons that share a parent are otherwise
        // auto-exclusive together, which would join the language and WAD pairs into one set.
        auto* group = new QButtonGroup(this);
        group->addButton((*pair)[0], 0);
        group->addButton((*pair)[1], 1);
    }
    OpWAD[0]->setText(QStringLiteral("SAM"));
    OpWAD[1]->setText(QStringLiteral("WAS"));
    // SAM by default.
    OpWAD[0]->setChecked(true);
    LbNotpad->setText(QStringLiteral("Max"));
    CdStats->setText(QStringLiteral("Stat"));
    // Hidden at once. CdStats still sits in the command column's layout, but nothing here shows
    // it.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             OpLang[0], OpLang[1], OpWAD[0], OpWAD[1], CkEmpty, CkLoadSAM, LbNotpad, LbPthL,
             CkRefWModif, CkRstFile, TxWAD, TxOrig, TxModif, CdStats, ImBarre[1], ImBarre[2],
             ImPlus[1], ImPlus[2]})
        hidden->hide();

    // Title bar and WAD header.
    // The bar's compact and tall pictures are drawn when first shown (BarPicture).
    ImBarre[0]->setCursor(Qt::SizeAllCursor);
    // Letter and title are read-only and fill their background, so the header colours from
    // SetColors and SetBackColor show on them.
    TxLett->setReadOnly(true);
    TxTitre->setReadOnly(true);
    TxLett->setAutoFillBackground(true);
    TxTitre->setAutoFillBackground(true);
    TxLett->setFixedWidth(48);
    TxLett->setAlignment(Qt::AlignCenter);
    // Not editable: only the list's own entries can be chosen.
    CbTWad->setEditable(false);
    // These minimum widths feed Picture18's minimumSizeHint, which sizeWindow reads to compute
    // headerWidth.
    CbTWad->setMinimumWidth(130);
    TxTitre->setMinimumWidth(180);
    SetupCommand(CdStop, CommandGlyph::Close, CornerButtonSize, CornerButtonSize);
    SetupToggle(ImPlus, ToggleKind::TallLayout, QSize(CornerButtonSize, CornerButtonSize));

    // Sound list area.
    LiSFX->setFont(fixed);
    // One sound at a time. keepSoundHighlight relies on at most one selected row.
    LiSFX->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row gets the same height, so the view can place rows without measuring each one.
    LiSFX->setUniformItemSizes(true);
    LiSFX->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is always present, so layoutControls can add its full extent to the list's
    // minimum width. The horizontal bar is off because that width already fits the lines.
    LiSFX->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UseReadableCheckBoxes(*LiSFX);
    SetupSmallCommand(CdPlay2, CommandGlyph::Play);
    SetupSmallCommand(CdStopS2, CommandGlyph::Stop);
    SetupSmallCommand(CdLook, CommandGlyph::Search);
    // The first direction option starts checked.
    OpSens[0]->setChecked(true);
    QFont okFont = LbFOK->font();
    okFont.setBold(true);
    LbFOK->setFont(okFont);
    // Bold "[OK]" with a link colour and a hand cursor; what it does on click is handled
    // elsewhere.
    LbFOK->setText(QStringLiteral("[OK]"));
    LbFOK->setCursor(Qt::PointingHandCursor);
    LbFOK->setForegroundRole(QPalette::Link);

    // Allocated WADs.
    LiWAD->setFont(fixed);
    LiWAD->setSelectionMode(QAbstractItemView::SingleSelection);

    // Samples and values.
    LiSamp->setFont(fixed);
    LiSamp->setSelectionMode(QAbstractItemView::SingleSelection);
    // Disabled until another part of the window enables it; the name is capped at 8 characters.
    TxSamp->setEnabled(false);
    TxSamp->setMaxLength(8);
    TxSamp->setFont(fixed);
    SetupSmallCommand(CdAddSmp, CommandGlyph::Add);
    SetupSmallCommand(CdRename, CommandGlyph::Rename);
    SetupSmallCommand(CdDelSmp, CommandGlyph::Remove);
    SetupSmallCommand(CdChSamp, CommandGlyph::Folder);
    SetupSmallCommand(CdPlay, CommandGlyph::Play);
    SetupSmallCommand(CdStopS, CommandGlyph::Stop);
    Label6->setText(QStringLiteral("Volume"));
    Label7->setText(QStringLiteral("Chance"));
    Label8->setText(QStringLiteral("Pitch"));
    Label9->setText(QStringLiteral("Radius"));
    // The edits accept at most 2, 2, 3 and 2 characters.
    TxVOL->setMaxLength(2);
    TxCH->setMaxLength(2);
    TxPIT->setMaxLength(3);
    TxRAD->setMaxLength(2);
    // All four value boxes share one width and font, so the grid's two columns line up.
    for (QLineEdit* value : {TxVOL, TxCH, TxPIT, TxRAD}) {
        value->setFont(fixed);
        value->setFixedWidth(44);
        value->setAlignment(Qt::AlignCenter);
    }
    CkP->setText(QStringLiteral("P"));
    CkV->setText(QStringLiteral("V"));
    CkR->setText(QStringLiteral("R"));
    CkN->setText(QStringLiteral("N"));
    CkL->setText(QStringLiteral("L"));
    CkN->setToolTip(QStringLiteral("??"));
    SetupSmallCommand(CdMajVal, CommandGlyph::Accept);

    // Letters and objects.
    SetupSmallCommand(CdOBJ, CommandGlyph::Objects);
    SetupSmallCommand(CdEfface, CommandGlyph::EraseObject);
    SetupSmallCommand(CdAddWAD, CommandGlyph::AddLetter);
    SetupSmallCommand(CdDel, CommandGlyph::RemoveLetter);
    SetupSmallCommand(CdErase, CommandGlyph::RemoveAll);
    SetupSmallCommand(CdReplacL, CommandGlyph::ReplaceLetter);
    SetupSmallCommand(CdShow, CommandGlyph::GlobalSounds);
    // Read-only: TxObjet is filled only through setObjectText.
    TxObjet->setReadOnly(true);
    TxReplacL->setFixedWidth(56);
    // Wraps inside the 256 px letters column instead of widening it.
    Label10->setWordWrap(true);

    // Command column.
    SetupCommand(CdViewWAD, CommandGlyph::ViewWad);
    SetupCommand(CdRefW, CommandGlyph::References);
    SetupCommand(CdLoadSAM, CommandGlyph::LoadSam);
    SetupCommand(CdLoadWAS, CommandGlyph::LoadWas);
    SetupCommand(CdHlp, CommandGlyph::Help);
    SetupCommand(CdParam, CommandGlyph::Parameters);
    SetupCommand(CdEdit, CommandGlyph::OpenText);
    SetupCommand(CdSmpCheck, CommandGlyph::CheckSamples);
    SetupCommand(CdImport, CommandGlyph::Import);
    SetupCommand(CdExport, CommandGlyph::Export);
    SetupCommand(CdValidW, CommandGlyph::Apply);
    SetupCommand(CdCopy, CommandGlyph::Generate);
    // Each group head is 80 x 22 px.
    const QSize head(GroupHeadWidth, GroupHeadHeight);
    SetupToggle(ImFctW, ToggleKind::WadFunctions, head);
    SetupToggle(ImFctP, ToggleKind::PgmFunctions, head);
    SetupToggle(ImFctM, ToggleKind::Modifications, head);
    SetupToggle(ImFctE, ToggleKind::EditFunctions, head);
    // 25 x 30 px. Three of them with the 2 px row spacing that layoutControls gives take 79 px,
    // which fits the 80 px head width.
    const QSize panelToggle((GroupHeadWidth - 4) / 3, 30);
    SetupToggle(ImWADs, ToggleKind::WadsPanel, panelToggle);
    SetupToggle(ImLetO, ToggleKind::LettersPanel, panelToggle);
    SetupToggle(ImSamp, ToggleKind::SamplesPanel, panelToggle);

    // Comparison panel.
    TxLig->setFont(fixed);
    // A long line scrolls sideways rather than wrapping. There is no vertical bar because
    // layoutControls fixes the height to exactly two lines.
    TxLig->setReadOnly(true);
    TxLig->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxLig->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxLig->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TxModif->setReadOnly(true);
    LbOrig->setFont(fixed);
    // The original text can be selected with the mouse but not edited.
    LbOrig->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetupSmallCommand(CdClipBC, CommandGlyph::Clipboard);
    SetupSmallCommand(CdRstWAD, CommandGlyph::RestoreLine);

    // The line commands wait for a sound to be shown.
    for (QWidget* lineCommand :
         std::initializer_list<QWidget*>{CdAddWAD, CdDel, CdMajVal, CdRstWAD, CdClipBC, CdRename,
                                         CdPlay, CdStopS, CdPlay2, CdStopS2, CdOBJ})
        lineCommand->setEnabled(false);

    // Lists and flag boxes are hidden for a moment while marks are refreshed; they keep their
    // place meanwhile so the panels do not jump.
    KeepRoomWhenHidden({LiSFX, LiWAD, LiSamp, CkP, CkV, CkR, CkN, CkL, TxLig}, true);
}

// Builds each panel's inner layout once. The window itself has no layout: sizeWindow places
// Picture18, Picture8, PbOrig, ImBarre(0) and the corner buttons.
void FmSFX::layoutControls() {
    const QFont fixed = FixedFont();
    const QFontMetrics fixedMetrics(fixed);

    // WAD header: letter, WAD selector and title.
    for (QLabel* label : {Label5, Label12, Label13}) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setAutoFillBackground(true);
    }
    Picture18->setAutoFillBackground(true);
    // TxTitre has stretch 1 and takes the header's spare width.
    auto* header = new QHBoxLayout(Picture18);
    header->setContentsMargins(10, 4, 10, 4);
    header->setSpacing(6);
    header->addWidget(Label5);
    header->addWidget(TxLett);
    header->addSpacing(14);
    header->addWidget(Label12);
    header->addWidget(CbTWad);
    header->addSpacing(14);
    header->addWidget(Label13);
    header->addWidget(TxTitre, 1);

    // Sound list area.
    PanelTitle(Label11);
    // Room for 40 characters of the fixed font, plus 28 px, the always-on scroll bar and both
    // frame edges. For example, with 8 px glyphs, a 16 px bar and 1 px frames: 320 + 28 + 16 + 2 =
    // 366 px.
    const int listWidth = fixedMetrics.horizontalAdvance(QString(40, QLatin1Char('M'))) + 28 +
                          LiSFX->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * LiSFX->frameWidth();
    LiSFX->setMinimumWidth(listWidth);
    auto* listArea = new QVBoxLayout(Picture14);
    listArea->setContentsMargins(6, 6, 6, 6);
    listArea->setSpacing(4);
    listArea->addLayout(Row({Label11, nullptr, CdPlay2, CdStopS2}));
    listArea->addWidget(LiSFX, 1);
    // TxSearch spans columns 0 to 2, with CdLook in column 3. LbFOK sits centred under CdLook, and
    // CkUL takes the whole third row. Column 2 stretches.
    auto* search = new QGridLayout(Frame1);
    search->setContentsMargins(6, 4, 6, 4);
    search->setHorizontalSpacing(6);
    search->setVerticalSpacing(2);
    search->addWidget(TxSearch, 0, 0, 1, 3);
    search->addWidget(CdLook, 0, 3);
    search->addWidget(OpSens[0], 1, 0);
    search->addWidget(OpSens[1], 1, 1);
    search->addWidget(LbFOK, 1, 3, Qt::AlignCenter);
    search->addWidget(CkUL, 2, 0, 1, 4);
    search->setColumnStretch(2, 1);
    listArea->addWidget(Frame1);

    // Side panels: samples and values; allocated WADs over letters and objects.
    Picture12->setFixedWidth(SamplesPanelWidth);
    PanelTitle(Label4);
    auto* samples = new QVBoxLayout(Picture12);
    samples->setContentsMargins(8, 6, 8, 8);
    samples->setSpacing(4);
    samples->addWidget(Label4);
    samples->addLayout(Row({LbSonN, nullptr, CdPlay, CdStopS}));
    samples->addWidget(LiSamp, 1);
    samples->addLayout(Row({LbNomSmp, TxSamp}, 6));
    samples->addLayout(Row({CdAddSmp, CdRename, CdDelSmp, nullptr, CdChSamp}));
    // A sunken rule between the sample commands and the values.
    auto* rule = new QFrame(Picture12);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    samples->addSpacing(4);
    samples->addWidget(rule);
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(6);
    values->setVerticalSpacing(4);
    // Two label-and-box pairs per row, with the empty stretching column 2 between them.
    values->addWidget(Label6, 0, 0);
    values->addWidget(TxVOL, 0, 1);
    values->addWidget(Label7, 0, 3);
    values->addWidget(TxCH, 0, 4);
    values->addWidget(Label8, 1, 0);
    values->addWidget(TxPIT, 1, 1);
    values->addWidget(Label9, 1, 3);
    values->addWidget(TxRAD, 1, 4);
    values->setColumnStretch(2, 1);
    samples->addLayout(values);
    samples->addLayout(Row({CkP, CkV, CkR, CkN, CkL}, 2));
    // The stretch pushes CdMajVal to the right edge.
    samples->addLayout(Row({nullptr, CdMajVal}));

    PanelTitle(Label1);
    auto* wads = new QVBoxLayout(Picture11);
    wads->setContentsMargins(8, 6, 8, 8);
    wads->setSpacing(4);
    wads->addWidget(Label1);
    wads->addWidget(LiWAD, 1);

    // Flat group box: only its bold title shows, with no frame.
    Frame3->setFlat(true);
    // The title is bold; the controls inside keep the normal weight (set explicitly, or they
    // would inherit the title's).
    QFont normalFont = Frame3->font();
    normalFont.setBold(false);
    QFont titleFont = normalFont;
    titleFont.setBold(true);
    // The children first: set the other way round, each would take the bold title font for a
    // moment, and the fonts of that moment would be looked up for nothing.
    for (QWidget* child : Frame3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(normalFont);
    Frame3->setFont(titleFont);
    auto* lettersPanel = new QVBoxLayout(Picture10);
    lettersPanel->setContentsMargins(2, 2, 2, 2);
    lettersPanel->addWidget(Frame3);
    // Label17 spans columns 1 and 2, above TxObjet and CdEfface, so CdOBJ in column 0 has no label
    // over it.
    auto* objectRow = new QGridLayout(Picture1);
    objectRow->setContentsMargins(0, 0, 0, 0);
    objectRow->setHorizontalSpacing(4);
    objectRow->setVerticalSpacing(2);
    objectRow->addWidget(Label17, 0, 1, 1, 2);
    objectRow->addWidget(CdOBJ, 1, 0);
    objectRow->addWidget(TxObjet, 1, 1);
    objectRow->addWidget(CdEfface, 1, 2);
    auto* letters = new QVBoxLayout(Frame3);
    letters->setContentsMargins(6, 6, 6, 6);
    letters->setSpacing(6);
    letters->addWidget(Picture1);
    letters->addLayout(Row({CdAddWAD, CdDel, nullptr, CdErase, CdShow}));
    letters->addWidget(Label10);
    letters->addLayout(Row({TxReplacL, CdReplacL, nullptr}));
    // Both panels share the fixed LettersColumnWidth that sizeWindow adds for the column.
    for (QFrame* panel : {Picture11, Picture10})
        panel->setFixedWidth(LettersColumnWidth);

    auto* sidePanels = new QHBoxLayout(Picture16);
    sidePanels->setContentsMargins(0, 0, 0, 0);
    sidePanels->setSpacing(Gap);
    sidePanels->addWidget(Picture12);
    auto* column = new QVBoxLayout;
    column->setSpacing(Gap);
    // Picture11 takes any spare height; Picture10 keeps its size hint.
    column->addWidget(Picture11, 1);
    column->addWidget(Picture10, 0);
    sidePanels->addLayout(column);

    // Command column: four groups, each under its toggle image.
    Picture9->setFixedWidth(CommandColumnWidth);
    auto* commands = new QVBoxLayout(Picture9);
    commands->setContentsMargins(4, 6, 4, 6);
    commands->setSpacing(3);
    // The head is centred, then the buttons fill a grid two per row: button i goes to row i / 2,
    // column i % 2. So the fifth button (i = 4) starts row 2.
    auto addGroup = [commands](QToolButton* head, std::initializer_list<QWidget*> buttons) {
        commands->addWidget(head, 0, Qt::AlignHCenter);
        auto* grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 6);
        grid->setSpacing(4);
        int i = 0;
        for (QWidget* button : buttons) {
            grid->addWidget(button, i / 2, i % 2, Qt::AlignCenter);
            ++i;
        }
        commands->addLayout(grid);
    };
    addGroup(ImFctW[0], {CdViewWAD, CdRefW, CdLoadSAM, CdLoadWAS});
    addGroup(ImFctP[0], {CdHlp, CdParam, CdEdit, CdSmpCheck, CdImport, CdExport});
    addGroup(ImFctM[0], {CdValidW, CdCopy});
    // The edit group has no button grid. Its head is followed by the row of three panel toggles.
    commands->addWidget(ImFctE[0], 0, Qt::AlignHCenter);
    commands->addLayout(Row({ImWADs[0], ImLetO[0], ImSamp[0]}, 2));
    // The stretch keeps the groups at the top and CdStats at the bottom.
    commands->addStretch(1);
    commands->addWidget(CdStats, 0, Qt::AlignHCenter);

    // The panel's top part; the comparison panel lies below it, inside Picture8 but beyond
    // its compact height.
    auto* main = new QHBoxLayout(Picture8);
    main->setContentsMargins(Gap, Gap, Gap, Gap);
    main->setSpacing(Gap);
    main->addWidget(Picture14, 1);
    main->addWidget(Picture16, 0);
    main->addWidget(Picture9, 0);

    // Comparison panel "Line in sounds.txt".
    PanelTitle(FrOrig);
    const int lineHeight = fixedMetrics.lineSpacing();
    TxLig->document()->setDocumentMargin(3);
    // Two text lines, the 3 px document margin on both sides, both frame edges and the horizontal
    // bar's height, so two lines stay visible when the bar appears. For example, 16 px lines, 1 px
    // frame and 17 px bar give 32 + 6 + 2 + 17 = 57 px.
    TxLig->setFixedHeight(2 * lineHeight + 2 * 3 + 2 * TxLig->frameWidth() +
                          TxLig->horizontalScrollBar()->sizeHint().height());
    // Wide enough for 88 fixed-font characters plus 12 px.
    TxLig->setMinimumWidth(fixedMetrics.horizontalAdvance(QString(88, QLatin1Char('M'))) + 12);
    auto* lineLabels = new QVBoxLayout;
    // The top margin equals TxLig's document margin plus its frame, and each label is one line
    // high. Label2 and Label16 therefore sit level with the two text lines.
    lineLabels->setContentsMargins(0, 3 + TxLig->frameWidth(), 0, 0);
    lineLabels->setSpacing(0);
    for (QLabel* label : {Label2, Label16}) {
        label->setFixedHeight(lineHeight);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lineLabels->addWidget(label);
    }
    lineLabels->addStretch(1);
    auto* comparison = new QGridLayout(PbOrig);
    comparison->setContentsMargins(8, 6, 8, 6);
    comparison->setHorizontalSpacing(8);
    comparison->setVerticalSpacing(4);
    // The title row spans all three columns.
    comparison->addLayout(Row({FrOrig, LbOrig, nullptr}, 14), 0, 0, 1, 3);
    comparison->addLayout(lineLabels, 1, 0);
    comparison->addWidget(TxLig, 1, 1, Qt::AlignTop);
    auto* lineCommands = new QVBoxLayout;
    lineCommands->setSpacing(4);
    lineCommands->addWidget(CdClipBC);
    lineCommands->addWidget(CdRstWAD);
    lineCommands->addStretch(1);
    comparison->addLayout(lineCommands, 1, 2);
    // TxLig's column takes spare width. The empty row 2 takes spare height, so rows 0 and 1 stay
    // at the top.
    comparison->setColumnStretch(1, 1);
    comparison->setRowStretch(2, 1);
}

void FmSFX::connectControls() {
    // Only element 0 of each toggle array is clicked, and it always passes index 0, which the
    // handlers ignore.
    connect(ImPlus[0], &QToolButton::clicked, this, [this] { ImPlus_Click(0); });
    connect(ImFctW[0], &QToolButton::clicked, this, [this] { ImFctW_Click(0); });
    connect(ImFctP[0], &QToolButton::clicked, this, [this] { ImFctP_Click(0); });
    connect(ImFctM[0], &QToolButton::clicked, this, [this] { ImFctM_Click(0); });
    connect(ImFctE[0], &QToolButton::clicked, this, [this] { ImFctE_Click(0); });
    connect(ImWADs[0], &QToolButton::clicked, this, [this] { ImWADs_Click(0); });
    connect(ImLetO[0], &QToolButton::clicked, this, [this] { ImLetO_Click(0); });
    connect(ImSamp[0], &QToolButton::clicked, this, [this] { ImSamp_Click(0); });
    // Each language option passes its own index.
    for (int i = 0; i < 2; ++i) {
        connect(OpLang[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { OpLang_Click(i); });
    }
    // The highlight of the sound list always shows the current sound. A mouse click makes the
    // clicked row current (which runs LiSFX_Click) before it selects it; when LiSFX_Click has
    // moved the current row elsewhere (a refused protected sound), that selection is undone.
    connect(LiSFX->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { keepSoundHighlight(); });
    // The window is dragged by its bar (ImBarre(0)).
    new TitleDrag(*ImBarre[0]);
}

// Forces the selection back to exactly the current row, or to nothing when there is no current
// row.
void FmSFX::keepSoundHighlight() {
    // select and clearSelection below emit selectionChanged again, which would re-enter here
    // without this flag.
    if (m_inHighlightFix)
        return;
    QItemSelectionModel* selection = LiSFX->selectionModel();
    const QModelIndex current = LiSFX->currentIndex();
    const QModelIndexList selected = selection->selectedIndexes();
    // Nothing to do when the selection already matches. For example, the current row stays 5 after
    // a click on row 7 was refused: the selected row is 7, not 5, so row 5 is reselected.
    if (current.isValid() ? selected.size() == 1 && selected.front() == current : selected.empty())
        return;
    m_inHighlightFix = true;
    if (current.isValid())
        selection->select(current, QItemSelectionModel::ClearAndSelect);
    else
        selection->clearSelection();
    m_inHighlightFix = false;
}

// ---- language ----

DisplayLanguage FmSFX::language() const {
    // Anything other than English checked counts as French.
    return OpLang[0]->isChecked() ? DisplayLanguage::English : DisplayLanguage::French;
}

void FmSFX::setLanguage(DisplayLanguage language) {
    const std::size_t index = language == DisplayLanguage::English ? 0 : 1;
    {
        // Checking the option in code does not pass through the click connection; the blockers
        // also silence its other signals. They end before OpLang_Click, which is called once and
        // directly.
        const QSignalBlocker block0(OpLang[0]);
        const QSignalBlocker block1(OpLang[1]);
        OpLang[index]->setChecked(true);
    }
    OpLang_Click(static_cast<int>(index));
}

// ---- layout ----

void FmSFX::flushLayout() {
    // Runs a layout only if relayout deferred one while it was held.
    if (m_layoutPending)
        layoutNow();
}

// While the constructor holds the layout, the request is only remembered; otherwise it runs at
// once.
void FmSFX::relayout() {
    if (m_layoutHeld)
        m_layoutPending = true;
    else
        layoutNow();
}

void FmSFX::layoutNow() {
    // Cleared first, so a relayout requested during the layout below is not lost.
    m_layoutPending = false;
    // Fixed size and top-level geometries come first, so the inner layouts activate within the
    // final rectangles.
    sizeWindow();
    // From the innermost layout out: activated from the outside in, each inner layout would
    // ask the outer ones to lay out again (at once, or once the window shows).
    std::vector<std::pair<int, QLayout*>> layouts;
    for (QWidget* area : {static_cast<QWidget*>(Picture18), static_cast<QWidget*>(Picture8)}) {
        for (QWidget* control : area->findChildren<QWidget*>()) {
            // Hidden panels and widgets without a layout are skipped.
            if (control->layout() == nullptr || !control->isVisibleTo(this))
                continue;
            // Depth counts parents up to the window. For example, Picture1 → Frame3 → Picture10 →
            // Picture16 → Picture8 gives 5, so Picture1's layout is activated before Frame3's (4)
            // and Picture8's own layout (1) comes last.
            int depth = 0;
            for (QWidget* w = control; w != this; w = w->parentWidget())
                ++depth;
            layouts.emplace_back(depth, control->layout());
        }
        // The area's own layout is not among its children's layouts, so it is added with depth 1,
        // the depth of a direct child of the window.
        layouts.emplace_back(1, area->layout());
    }
    // Deepest first; stable_sort keeps findChildren order among layouts of equal depth.
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : layouts)
        entry.second->activate();
}

void FmSFX::setVisible(bool visible) {
    if (visible) {
        // Default list colours are used only if ApplyMainColors has not run before the first show.
        if (!m_mainColorsSet)
            ApplyMainColors(DefaultColorPairs());
        // The pending layout runs before the widget appears, so the first paint has every control
        // in place.
        flushLayout();
    }
    QWidget::setVisible(visible);
}

// Computes the window's fixed size from the layout height and the panels shown, then places the
// top-level pieces by hand.
void FmSFX::sizeWindow() {
    const bool tall = CurrentDisplay.LineInSoundsTxt;
    const int formHeight = TwipsToPixels(tall ? TallFormHeight : CompactFormHeight);
    const int panelHeight = TwipsToPixels(tall ? TallPanelHeight : CompactPanelHeight);
    const int compactPanelHeight = TwipsToPixels(CompactPanelHeight);
    // 535 twips in both layouts, converted to pixels.
    const int headerHeight = formHeight - panelHeight;

    // Width: the list, the open side panels and the command column; in the tall layout at
    // least what the comparison panel needs.
    auto* main = static_cast<QBoxLayout*>(Picture8->layout());
    // In the tall layout the extra bottom margin keeps the top panels at their compact height.
    // PbOrig fills the freed band.
    main->setContentsMargins(Gap, Gap, Gap, Gap + panelHeight - compactPanelHeight);
    const bool samplesShown = !Picture12->isHidden();
    const bool columnShown = !Picture11->isHidden() || !Picture10->isHidden();
    const bool sidePanelsShown = samplesShown || columnShown;
    // While either panel of the column is shown, the other keeps its room when hidden: neither
    // moves nor stretches into the other's place, so every control stays where it was designed.
    KeepRoomWhenHidden({Picture11, Picture10}, columnShown);
    // Picture16 shows only while at least one of its panels does, so an empty side area adds
    // neither width nor a gap.
    Picture16->setVisible(sidePanelsShown);
    // Size hints must reflect the visibility just changed before they are read below.
    InvalidateLayouts(Picture8);
    InvalidateLayouts(Picture18);
    // Mirrors Picture8's layout: margin, list, spacing, command column, margin. With both side
    // parts shown it adds Gap + 224 + Gap + 256. For example, a 366 px list gives 6 + 366 + 6 + 88
    // + 6 + 6 + 224 + 6 + 256 = 964 px.
    int topWidth = Gap + Picture14->minimumSizeHint().width() + Gap + CommandColumnWidth + Gap;
    if (sidePanelsShown) {
        topWidth += Gap;
        if (samplesShown)
            topWidth += SamplesPanelWidth;
        if (samplesShown && columnShown)
            topWidth += Gap;
        if (columnShown)
            topWidth += LettersColumnWidth;
    }
    const int comparisonWidth = PbOrig->minimumSizeHint().width() + 2 * Gap;
    // The comparison panel's width counts only in the tall layout, where it is visible.
    const int panelWidth = tall ? std::max(topWidth, comparisonWidth) : topWidth;
    const int headerWidth = Picture18->minimumSizeHint().width() + 2 * CornerButtonSize + 12;
    // The header's need includes the 72 px corner area, and the panel width includes the 24 px
    // bar.
    const int formWidth = std::max(BarWidth + panelWidth, headerWidth);

    // A window grown by a panel stays on the screen it is on: its header with Close and the
    // layout toggle at its right end, and the command column, must not pass that screen's edge.
    const std::optional<TwipRect> screen =
        isVisible() ? std::optional(ScreenTwips(m_platform, *this)) : std::nullopt;
    // The resize from setFixedSize must not run Form_Resize through resizeEvent.
    m_inLayoutChange = true;
    setFixedSize(formWidth, formHeight);
    m_inLayoutChange = false;
    // The screen is read before the resize and used only when the window is already visible.
    if (screen)
        KeepInScreenArea(*this, *screen);

    // For example, a 900 px window gives a header 828 px wide, ImPlus at x = 832 and CdStop at x =
    // 867, both centred in the header's height.
    Picture18->setGeometry(0, 0, formWidth - 2 * CornerButtonSize - 12, headerHeight);
    ImPlus[0]->move(formWidth - 2 * CornerButtonSize - 8, (headerHeight - CornerButtonSize) / 2);
    CdStop->move(formWidth - CornerButtonSize - 3, (headerHeight - CornerButtonSize) / 2);
    // The drag bar runs the full panel height at the left, under the header.
    ImBarre[0]->setGeometry(0, headerHeight, BarWidth, panelHeight);
    Picture8->setGeometry(BarWidth, headerHeight, formWidth - BarWidth, panelHeight);
    // PbOrig always lies below the compact height inside Picture8. In the compact layout it falls
    // outside Picture8's area and cannot be seen.
    PbOrig->setGeometry(Gap, compactPanelHeight, formWidth - BarWidth - 2 * Gap,
                        TwipsToPixels(TallPanelHeight) - compactPanelHeight - Gap);
}

// Takes CurrentDisplay from DesignDisplay and sets each toggle's picture and each group's
// visibility to match its design state.
void FmSFX::ApplyDesignDisplay() {
    CurrentDisplay = DesignDisplay();

    // The layout toggle and the bar get their tall pictures here.
    ShowTogglePicture(ImPlus, true);
    ImBarre[0]->setPixmap(BarPicture(ImBarre, true));
    ShowTogglePicture(ImFctW, false);
    // The WAD group starts closed, so its SAM/WAS row gives up its room, as when ImFctW_Click
    // closes it.
    KeepRoomWhenHidden({CdLoadSAM, CdLoadWAS}, false);
    SetShown({CdViewWAD, CdRefW, CdLoadSAM, CdLoadWAS}, false);
    ShowTogglePicture(ImFctP, false);
    SetShown({CdHlp, CdParam, CdEdit, CdSmpCheck, CdImport, CdExport}, false);
    ShowTogglePicture(ImFctM, true);
    SetShown({CdValidW, CdCopy}, true);
    ShowTogglePicture(ImFctE, false);
    ShowTogglePicture(ImWADs, false);
    ShowTogglePicture(ImLetO, false);
    ShowTogglePicture(ImSamp, false);
    // Panel toggles and all three side panels start hidden.
    SetShown({ImWADs[0], ImLetO[0], ImSamp[0], Picture11, Picture12, Picture10}, false);
    // Deferred while the constructor holds the layout.
    relayout();
}

// ---- display toggles ----

void FmSFX::ImPlus_Click(int) {
    if (!CurrentDisplay.LineInSoundsTxt) {
        CurrentDisplay.LineInSoundsTxt = true;
        // The screen the window is on while still compact.
        const TwipRect screen = ScreenTwips(m_platform, *this);
        layoutNow(); // the move below reads the taller window's geometry
        ImBarre[0]->setPixmap(BarPicture(ImBarre, true));
        ShowTogglePicture(ImPlus, true);
        // Brought up when the taller window would reach below that screen.
        const TwipRect moved = SwitchMainWindowLayout(TwipGeometry(*this), true, screen);
        SetTwipPosition(*this, {moved.Left, moved.Top});
    } else {
        // Growing calls layoutNow at once; shrinking may wait on the held layout through relayout.
        CurrentDisplay.LineInSoundsTxt = false;
        relayout();
        ImBarre[0]->setPixmap(BarPicture(ImBarre, false));
        ShowTogglePicture(ImPlus, false);
    }
    // The title and the object picker are brought in line with the window state either way.
    Form_Resize();
}

// While the WAD group is open, the SAM/WAS row keeps its room when the refresh of the marks or
// the preferences hide its buttons, so the commands below never move under the pointer.
void FmSFX::ImFctW_Click(int) {
    // Opens or closes the WAD command group.
    if (!CurrentDisplay.WadFunctions) {
        KeepRoomWhenHidden({CdLoadSAM, CdLoadWAS}, true);
        ShowTogglePicture(ImFctW, true);
        SetShown({CdViewWAD, CdRefW}, true);
        // SAM and WAS are shown only when LetterUnused is set or CkLoadSAM is checked; otherwise
        // their room stays empty.
        if (LetterUnused || CkLoadSAM->isChecked())
            SetShown({CdLoadSAM, CdLoadWAS}, true);
        CurrentDisplay.WadFunctions = true;
    } else {
        // Closing hides all four buttons and lets the SAM/WAS row collapse.
        KeepRoomWhenHidden({CdLoadSAM, CdLoadWAS}, false);
        ShowTogglePicture(ImFctW, false);
        SetShown({CdViewWAD, CdRefW, CdLoadSAM, CdLoadWAS}, false);
        CurrentDisplay.WadFunctions = false;
    }
}

// Flips the program group; no relayout, as the column's width is fixed.
void FmSFX::ImFctP_Click(int) {
    const bool on = !CurrentDisplay.PgmFunctions;
    ShowTogglePicture(ImFctP, on);
    SetShown({CdHlp, CdParam, CdEdit, CdSmpCheck, CdImport, CdExport}, on);
    CurrentDisplay.PgmFunctions = on;
}

// Flips the group holding CdValidW and CdCopy.
void FmSFX::ImFctM_Click(int) {
    const bool on = !CurrentDisplay.Modifications;
    ShowTogglePicture(ImFctM, on);
    SetShown({CdValidW, CdCopy}, on);
    CurrentDisplay.Modifications = on;
}

// Opening shows only the three panel toggles; each panel still opens by its own toggle.
void FmSFX::ImFctE_Click(int) {
    if (!CurrentDisplay.EditFunctions) {
        ShowTogglePicture(ImFctE, true);
        SetShown({ImWADs[0], ImLetO[0], ImSamp[0]}, true);
        CurrentDisplay.EditFunctions = true;
        return;
    }
    // Closing hides the toggles and closes every open panel through its click handler, which
    // clears its flag and relayouts.
    ShowTogglePicture(ImFctE, false);
    SetShown({ImWADs[0], ImLetO[0], ImSamp[0]}, false);
    // Each open panel closes as its own toggle closes it.
    if (CurrentDisplay.Wads)
        ImWADs_Click(0);
    if (CurrentDisplay.LettersObjects)
        ImLetO_Click(0);
    if (CurrentDisplay.Samples)
        ImSamp_Click(0);
    // Set last, after the panels have closed.
    CurrentDisplay.EditFunctions = false;
}

// Shows or hides the WADs panel; the window width changes, so a relayout follows.
void FmSFX::ImWADs_Click(int) {
    const bool on = !CurrentDisplay.Wads;
    ShowTogglePicture(ImWADs, on);
    Picture11->setVisible(on);
    CurrentDisplay.Wads = on;
    // The window is resized to the new set of panels.
    relayout();
}

// Shows or hides the letters and objects panel.
void FmSFX::ImLetO_Click(int) {
    const bool on = !CurrentDisplay.LettersObjects;
    ShowTogglePicture(ImLetO, on);
    // Closing this panel while the object picker is up also hides the picker and empties the
    // chosen object.
    if (!on && ObjectWindowShown) {
        HideObjectPicker();
        ObjectWindowShown = false;
        clearSelectedObject();
    }
    Picture10->setVisible(on);
    CurrentDisplay.LettersObjects = on;
    relayout();
}

// Shows or hides the samples panel, then relayouts.
void FmSFX::ImSamp_Click(int) {
    const bool on = !CurrentDisplay.Samples;
    ShowTogglePicture(ImSamp, on);
    Picture12->setVisible(on);
    CurrentDisplay.Samples = on;
    relayout();
}

// ---- minimize and restore ----

void FmSFX::Form_Resize() {
    const bool minimized = isMinimized();
    // Minimized, the title reads "Bruitel - " plus the selected WAD; otherwise it is empty.
    setWindowTitle(minimized ? QStringLiteral("Bruitel - ") + CbTWad->currentText() : QString());
    // The picker follows the window's minimized state only while it is meant to be shown.
    if (!ObjectWindowShown)
        return;
    if (minimized)
        HideObjectPicker();
    else
        ShowObjectPicker();
}

// Window state changes include minimizing and restoring.
void FmSFX::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// Runs Form_Resize on resizes from outside sizeWindow while the window is visible.
void FmSFX::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_inLayoutChange && isVisible())
        Form_Resize();
}

// Does nothing while FmObjet is null.
void FmSFX::HideObjectPicker() {
    if (FmObjet != nullptr)
        FmObjet->hide();
}

// Does nothing while FmObjet is null.
void FmSFX::ShowObjectPicker() {
    if (FmObjet != nullptr)
        FmObjet->show();
}

void FmSFX::clearSelectedObject() {
    // Emptying TxObjet runs its handler, which gives the box back the window colours.
    setObjectText({});
}

// ---- WAD header ----

void FmSFX::DimWadHeader() {
    // Only backgrounds change; the header's text colour stays.
    CdStop->setEnabled(false);
    // The strip last: its children then hold colours of their own, which its new colour does
    // not change again.
    for (QWidget* control : std::initializer_list<QWidget*>{Label5, Label12, Label13, TxLett,
                                                            TxTitre, CbTWad, Picture18})
        SetBackColor(control, ToQColor(WadHeaderDimmedBack));
}

// The strip is set first and its children after it, so each ends with the listed colours; the
// selector gets its own pair last.
void FmSFX::RestoreWadHeader() {
    CdStop->setEnabled(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{Picture18, Label5, Label12, Label13, TxLett, TxTitre})
        SetColors(control, ToQColor(WadHeaderActiveBack), ToQColor(HeaderText));
    SetColors(CbTWad, ToQColor(WadSelectorActiveBack), ToQColor(HeaderText));
}

// Dims the header around the dialog and returns the dialog's result unchanged.
int FmSFX::RunModal(QDialog& dialog) {
    DimWadHeader();
    const int result = m_platform.ExecDialog(dialog);
    RestoreWadHeader();
    return result;
}

// Leaves the header and CdStop as they are.
int FmSFX::RunModalUndimmed(QDialog& dialog) {
    return m_platform.ExecDialog(dialog);
}

// ---- colours ----

void FmSFX::ApplyMainColors(const ColorPairs& colors) {
    // Recorded so the first show does not replace these colours with the defaults.
    m_mainColorsSet = true;
    // Only the first pair of the table is used, for the three lists and TxLig.
    const QColor back = ToQColor(colors[0].Back);
    const QColor text = ToQColor(colors[0].Text);
    for (QWidget* control : std::initializer_list<QWidget*>{LiSFX, LiWAD, LiSamp, TxLig})
        SetColors(control, back, text);
}

} // namespace bruitel
