/*
 * Builds and runs the colour dialog. The constructor lays out one row per colour pair and four
 * command buttons, then calls Form_Load. Each row has a fixed-colour window label, back and text
 * swatches, a sample and a copy button. Form_Load docks the dialog, sets the captions and fills
 * the rows from the main window's colours. m_swatches is the working copy, and setRow is the one
 * path that changes it: it repaints the row's swatches and sample at the same time, so the two
 * stay in step. Double-clicks on the swatch labels reach PbColB_DblClick or PbColF_DblClick
 * through eventFilter, while Preview, Apply and Close hand colours back through MainWindowLink.
 */
#include "prefs/FmColors.h"

#include "platform/Platform.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/MainWindowLink.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace bruitel {

namespace {
constexpr int ColorsWidth = 420;
constexpr int ColorsHeight = 330;
// Row i sits at RowTop + i * RowHeight: with 60 and 32, row 2 starts at y = 60 + 64 = 124.
constexpr int RowTop = 60;
constexpr int RowHeight = 32;
// One fixed background per row's window label, indexed like the colour pairs; these labels keep it
// whatever the swatches show.
constexpr std::array<ColorValue, ColorPairCount> BlockColors = {0x404040, 0x0040C0, 0x800000,
                                                                0x009000, 0x808000, 0xC0C0C0};
} // namespace

FmColors::FmColors(MainWindowLink& main, FmParam* param, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main), m_param(param) {
    setObjectName(QStringLiteral("FmColors"));
    setFixedSize(ColorsWidth, ColorsHeight);
    Title = MakeTitleStrip(*this, ColorsWidth);
    Label0 = Title.Label3;
    Label0->setObjectName(QStringLiteral("Label0"));
    // Makes a 22-pixel-high label owned by the dialog, so Qt deletes it with the dialog.
    const auto label = [this](const char* name, int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, 22);
        return l;
    };
    Label9 = label("Label9", 12, 34, 60);
    Label7 = label("Label7", 84, 34, 50);
    Label8 = label("Label8", 142, 34, 50);
    for (std::size_t i = 0; i < ColorPairCount; ++i) {
        const int y = RowTop + static_cast<int>(i) * RowHeight;
        LabelBlock[i] = label(("Label" + std::to_string(i + 1)).c_str(), 12, y, 60);
        SetBackColor(LabelBlock[i], ToQColor(BlockColors[i]));
        PbColB[i] = label("PbColB", 84, y, 48);
        PbColF[i] = label("PbColF", 142, y, 48);
        // QLabel has no double-click signal, so the dialog filters each swatch's events;
        // eventFilter turns a double-click into the row's handler.
        for (QLabel* swatch : {PbColB[i], PbColF[i]}) {
            swatch->setFrameShape(QFrame::Box);
            swatch->setCursor(Qt::PointingHandCursor);
            swatch->installEventFilter(this);
        }
        LbExem[i] = label("LbExem", 200, y, 150);
        LbExem[i]->setAlignment(Qt::AlignCenter);
        CdRepeat[i] = MakePictureButton(this, "CdRepeat", CommandGlyph::Generate);
        CdRepeat[i]->setGeometry(360, y - 2, 40, 26);
        // The row is captured by value as an int, so each copy button calls CdRepeat_Click with
        // its own row.
        const int index = static_cast<int>(i);
        connect(CdRepeat[i], &QPushButton::clicked, this, [this, index] { CdRepeat_Click(index); });
    }
    // The command buttons share one top edge 50 pixels above the bottom (y = 280); the first three
    // step 56 pixels from x = 12, giving 12, 68 and 124, and Close sits at x = 420 - 60 = 360.
    const int buttonsTop = ColorsHeight - 50;
    CdVoir = MakePictureButton(this, "CdVoir", CommandGlyph::Search);
    CdValid = MakePictureButton(this, "CdValid", CommandGlyph::Apply);
    CdDefaut = MakePictureButton(this, "CdDefaut", CommandGlyph::RestoreLine);
    CdClose = MakePictureButton(this, "CdClose", CommandGlyph::Close);
    int x = 12;
    for (QPushButton* button : {CdVoir, CdValid, CdDefaut}) {
        button->setGeometry(x, buttonsTop, 48, 40);
        x += 56;
    }
    CdClose->setGeometry(ColorsWidth - 60, buttonsTop, 48, 40);
    // Close is the default button, so Enter closes and undoes a preview rather than applying.
    CdClose->setDefault(true);
    connect(CdVoir, &QPushButton::clicked, this, [this] { CdVoir_Click(); });
    connect(CdValid, &QPushButton::clicked, this, [this] { CdValid_Click(); });
    connect(CdDefaut, &QPushButton::clicked, this, [this] { CdDefaut_Click(); });
    connect(CdClose, &QPushButton::clicked, this, [this] { CdClose_Click(); });
    // Everything is built before Form_Load, which fills every row from the main window's colours.
    Form_Load();
}

DisplayLanguage FmColors::language() const {
    return m_main.language();
}

void FmColors::Form_Load() {
    // Docked beside the preferences' colour button only when a preferences dialog was given.
    if (m_param)
        m_main.placeBesideButton(*this, {m_param}, *m_param->CdColor, 0, 4);
    Title.Drag->mouseUp();
    const DisplayLanguage l = language();
    Label0->setText(tr2(l, "Colors", "Couleurs"));
    Label8->setText(tr2(l, "Text", "Texte"));
    Label7->setText(tr2(l, "Back", "Fond"));
    Label9->setText(tr2(l, "Window", "Fenêtre"));
    for (std::size_t i = 0; i < ColorPairCount; ++i) {
        LbExem[i]->setText(tr2(l, "Text example", "Exemple de texte"));
        CdRepeat[i]->setToolTip(
            tr2(l, "Copy color to all others", "Copier la couleur sur les autres"));
    }
    CdClose->setToolTip(tr2(l, "Close", "Fermer"));
    CdDefaut->setToolTip(tr2(l, "Restore default colors", "Restaurer les couleurs par défaut"));
    CdValid->setToolTip(tr2(l, "Apply colors", "Appliquer les couleurs"));
    CdVoir->setToolTip(tr2(l, "Check out", "Voir ce que ça donne"));
    // Loads m_swatches from the program's colours, so the working copy starts equal to them.
    ShowColors();
}

// The only writer of m_swatches: the stored pair, both swatches and the sample are set together.
// index is not checked here; every caller passes a value below ColorPairCount.
void FmColors::setRow(std::size_t index, const ColorPair& pair) {
    m_swatches[index] = pair;
    SetBackColor(PbColB[index], ToQColor(pair.Back));
    SetBackColor(PbColF[index], ToQColor(pair.Text));
    SetColors(LbExem[index], pair);
}

void FmColors::ShowColors() {
    for (std::size_t i = 0; i < ColorPairCount; ++i)
        setRow(i, m_main.colors()[i]);
}

void FmColors::PbColB_DblClick(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The index arrives as an int, so a row out of range is ignored before it can index the
    // arrays.
    if (i >= ColorPairCount)
        return;
    ColorPair pair = m_swatches[i];
    const QColor chosen = m_main.platform().ChooseColor(ToQColor(pair.Back));
    if (chosen.isValid())
        pair.Back = ToColorValue(chosen);
    // The row is redrawn even when the chooser was cancelled, with the pair unchanged.
    setRow(i, pair);
}

void FmColors::PbColF_DblClick(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= ColorPairCount)
        return;
    ColorPair pair = m_swatches[i];
    const QColor chosen = m_main.platform().ChooseColor(ToQColor(pair.Text));
    if (chosen.isValid())
        pair.Text = ToColorValue(chosen);
    setRow(i, pair);
}

void FmColors::CdRepeat_Click(int index) {
    const auto from = static_cast<std::size_t>(index);
    if (from >= ColorPairCount)
        return;
    // Copied first, so the source pair stays fixed while the other rows are overwritten; the
    // source row itself is not rewritten.
    const ColorPair pair = m_swatches[from];
    for (std::size_t i = 0; i < ColorPairCount; ++i) {
        if (i != from)
            setRow(i, pair);
    }
}

void FmColors::CdVoir_Click() {
    // Shows m_swatches on the main window without making them the program's colours; reject puts
    // those back.
    m_main.previewColors(m_swatches);
}

void FmColors::CdValid_Click() {
    // accept does not go through reject, so the previewed colours stay shown as the new program
    // colours.
    m_main.setColors(m_swatches);
    accept();
}

void FmColors::CdDefaut_Click() {
    const DisplayLanguage l = language();
    const MessageAnswer answer = m_main.platform().ShowMessage(
        tr2(l, "Restore Default colors", "Restaurer les couleurs par Défaut"),
        QStringLiteral("Colors"), MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    // Unlike the swatch edits, the defaults go straight to the program's colours before any Apply.
    // ShowColors then reloads the swatches from them, so a later Close shows these defaults, not
    // the earlier colours.
    m_main.setColors(DefaultColorPairs());
    ShowColors();
}

void FmColors::CdClose_Click() {
    reject();
}

void FmColors::reject() {
    // Undoes a preview: the main window shows the program's colours again.
    m_main.previewColors(m_main.colors());
    QDialog::reject();
}

bool FmColors::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on the swatches are consumed; any other event, and double-clicks
    // elsewhere, go on to QDialog.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t i = 0; i < ColorPairCount; ++i) {
            if (watched == PbColB[i]) {
                PbColB_DblClick(static_cast<int>(i));
                return true;
            }
            if (watched == PbColF[i]) {
                PbColF_DblClick(static_cast<int>(i));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bruitel
