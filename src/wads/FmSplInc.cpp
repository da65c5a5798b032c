/*
 * Shows, in a frameless fixed-size dialog, the sample names the main window reports as unknown.
 * The constructor builds the title image with its TitleDrag and caption, a fixed-pitch
 * single-selection list and a close button, then calls Form_Load, which needs all of them: it
 * places the dialog, captions it in the main window's language, colours the list with the first
 * colour pair and fills it.
 */
#include "wads/FmSplInc.h"

#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/Text1252.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace bruitel {

namespace {

constexpr int DialogWidth = 330;
constexpr int DialogHeight = 380;
constexpr int TitleHeight = 26;

} // namespace

FmSplInc::FmSplInc(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmSplInc"));
    setFixedSize(DialogWidth, DialogHeight);

    Image1 = MakeTitleImage(*this, DialogWidth, TitleHeight, ToQColor(0x40C0));
    Drag = new TitleDrag(*Image1);

    Label3 = MakeTitleCaption(*Image1, "Label3", DialogWidth, TitleHeight);

    LiSample = new QListWidget(this);
    LiSample->setObjectName(QStringLiteral("LiSample"));
    // With the sizes above, the list starts at (8, 34) and is 314 x 298 pixels, ending at y 332,
    // just above the button row at y 340.
    LiSample->setGeometry(8, TitleHeight + 8, DialogWidth - 16, DialogHeight - TitleHeight - 56);
    LiSample->setFont(FixedFont());
    LiSample->setSelectionMode(QAbstractItemView::SingleSelection);

    CdCancel = MakePictureButton(this, "CdCancel", CommandGlyph::Close);
    CdCancel->setGeometry(DialogWidth - 8 - 40, DialogHeight - 40, 40, 32);
    // MakePictureButton turns auto-default off; it is turned back on for this, the dialog's only
    // button, so Enter closes.
    CdCancel->setDefault(true);
    CdCancel->setAutoDefault(true);
    connect(CdCancel, &QPushButton::clicked, this, [this] { CdCancel_Click(); });

    Form_Load();
}

void FmSplInc::Form_Load() {
    m_main.placeBesideButton(*this, MainButton::CdLoadSAM, 0, 4);
    Drag->mouseUp(); // no drag under way

    const DisplayLanguage language = m_main.language();
    Label3->setText(tr2(language, "List of Unknown Samples", "Liste des Samples inconnus"));
    CdCancel->setToolTip(tr2(language, "Close", "Fermer"));

    SetColors(LiSample, m_main.colors()[0]);

    LiSample->clear();
    for (const std::string& sample : m_main.unknownSamples())
        LiSample->addItem(ToQString(sample));
}

void FmSplInc::CdCancel_Click() {
    accept();
}

} // namespace bruitel
