/*
 * Builds the sample picker, a frameless fixed-size dialog with a gradient title strip, a list of
 * sample files and Play, Stop, Select and Close buttons stacked in one column layout. The
 * constructor connects the controls and then calls Form_Load, which places the dialog, sets its
 * texts and fills LiSamp from the samples folder while keeping the file names in m_entries, row
 * for row. LiSamp_Click keeps the three selection buttons enabled only while a row is selected.
 * Play uses the stored file name of the selected row, while Select checks the row's shown text
 * with ChooseSampleEntry before sending the name to the main window and accepting.
 */
#include "wads/FmSamp.h"

#include "platform/Platform.h"
#include "soundtable/SamplePicker.h"
#include "soundtable/SoundsTxtView.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/FolderText.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ModelMessage.h"
#include "widgets/SamplePlayback.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace bruitel {

namespace {

// The dialog cannot be resized, so the list takes whatever height the title and button row leave.
constexpr int DialogWidth = 300; // pixels
constexpr int DialogHeight = 460;
constexpr int TitleHeight = 30;

// A picture button of 40 x 32 pixels; Enter presses it while it has the focus.
QPushButton* PictureButton(QWidget* parent, const char* name, CommandGlyph glyph) {
    QPushButton* button = MakePictureButton(parent, name, glyph);
    button->setFixedSize(40, 32);
    // With autoDefault a focused picture button takes Enter; with none focused, Enter goes to the
    // default Close button.
    button->setAutoDefault(true);
    return button;
}

} // namespace

FmSamp::FmSamp(MainWindowLink& main)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmSamp"));
    setFixedSize(DialogWidth, DialogHeight);

    QFrame* body = MakeBoxedBody(*this);

    Image1 = MakeGradientTitleImage(body, TitleHeight);
    Label3 = MakeGradientTitleCaption(*Image1, "Label3");
    auto* titleRow = new QHBoxLayout(Image1);
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleRow->addWidget(Label3);
    m_drag = new TitleDrag(*Image1);

    LiSamp = MakeNamed<QListWidget>(body, "LiSamp");
    LiSamp->setSelectionMode(QAbstractItemView::SingleSelection);
    LiSamp->setFont(FixedFont());

    CdPlay = PictureButton(body, "CdPlay", CommandGlyph::Play);
    CdStopS = PictureButton(body, "CdStopS", CommandGlyph::Stop);
    CdOK = PictureButton(body, "CdOK", CommandGlyph::Accept);
    CdCancel = PictureButton(body, "CdCancel", CommandGlyph::Close);
    // The three buttons start disabled; Form_Load's call to LiSamp_Click then sets them from the
    // empty selection.
    for (QPushButton* button : {CdPlay, CdStopS, CdOK})
        button->setEnabled(false);
    // Close is the default button: Enter closes the dialog without choosing.
    CdCancel->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(CdPlay);
    buttons->addWidget(CdStopS);
    buttons->addStretch(1);
    buttons->addWidget(CdOK);
    buttons->addWidget(CdCancel);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(1, 1, 1, 8);
    column->setSpacing(8);
    column->addWidget(Image1);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 0, 8, 0);
    content->setSpacing(8);
    // The stretch factor gives the list all spare height above the button row.
    content->addWidget(LiSamp, 1);
    content->addLayout(buttons);
    column->addLayout(content, 1);

    // Selection changes, not clicks, drive the buttons, so a selection moved by the keys enables
    // them too.
    connect(LiSamp, &QListWidget::itemSelectionChanged, this, [this] { LiSamp_Click(); });
    connect(LiSamp, &QListWidget::itemDoubleClicked, this, [this] { LiSamp_DblClick(); });
    connect(CdPlay, &QPushButton::clicked, this, [this] { CdPlay_Click(); });
    connect(CdStopS, &QPushButton::clicked, this, [this] { CdStopS_Click(); });
    connect(CdOK, &QPushButton::clicked, this, [this] { CdOK_Click(); });
    connect(CdCancel, &QPushButton::clicked, this, [this] { CdCancel_Click(); });

    Form_Load();
}

FmSamp::~FmSamp() = default;

void FmSamp::Form_Load() {
    m_drag->mouseUp(); // no drag under way
    m_main.placeSamplePicker(*this);

    const DisplayLanguage lang = m_main.language();
    Label3->setText(tr2(lang, "Choose a Sample", "Choisir un Sample"));
    CdPlay->setToolTip(tr2(lang, "Play Sample", "Jouer le Sample"));
    CdStopS->setToolTip(tr2(lang, "Stop Sample", "Stopper le Sample"));
    CdOK->setToolTip(tr2(lang, "Select", "Selectionner"));
    CdCancel->setToolTip(tr2(lang, "Close", "Fermer"));
    setWindowTitle(Label3->text());

    LiSamp->clear();
    SamplesFolder = ReadDialogFolders(m_main.folders()).SamplesFolder();
    // The file names go into m_entries and their display texts into the list, so row n of LiSamp
    // is always m_entries[n].
    m_entries = ListSampleFiles(SamplesFolder);
    for (const std::string& entry : m_entries)
        LiSamp->addItem(FolderText(entry));
    // The list was just cleared and nothing is selected, so this disables Play, Stop and Select.
    LiSamp_Click();

    SetColors(LiSamp, m_main.colors()[0]);
}

std::string FmSamp::selectedEntry() const {
    const QList<QListWidgetItem*> selected = LiSamp->selectedItems();
    if (selected.isEmpty())
        return {};
    const int row = LiSamp->row(selected.front());
    // A row past the end of m_entries gives an empty name, as no selection does.
    if (row < 0 || static_cast<std::size_t>(row) >= m_entries.size())
        return {};
    return m_entries[static_cast<std::size_t>(row)];
}

void FmSamp::LiSamp_Click() {
    const bool selected = !LiSamp->selectedItems().isEmpty();
    for (QPushButton* button : {CdPlay, CdStopS, CdOK})
        button->setEnabled(selected);
}

void FmSamp::LiSamp_DblClick() {
    CdOK_Click();
}

void FmSamp::CdPlay_Click() {
    const std::string entry = selectedEntry();
    // With no entry nothing is played; the focus goes back to the list either way so the keys keep
    // moving the selection.
    if (!entry.empty()) {
        PlaySample(m_main.platform(), m_main.language(), SamplesFolder, PlayedSampleName(entry));
    }
    LiSamp->setFocus();
}

void FmSamp::CdStopS_Click() {
    m_main.platform().StopSample();
    LiSamp->setFocus();
}

void FmSamp::CdOK_Click() {
    const QList<QListWidgetItem*> selected = LiSamp->selectedItems();
    // Without a selection the dialog closes as Rejected, as Close does.
    if (selected.isEmpty()) {
        reject();
        return;
    }
    // The choice is made from the row's shown text, not from m_entries.
    const SampleChoice choice = ChooseSampleEntry(FromQString(selected.front()->text()));
    switch (choice.kind) {
    case SampleChoice::Kind::NotWav:
        // A refused entry shows its message and leaves the dialog open for another choice.
        ShowModelMessage(m_main.platform(), m_main.language(), NotWavSampleMessage());
        return;
    case SampleChoice::Kind::TooLong:
        ShowModelMessage(m_main.platform(), m_main.language(),
                         SampleNameTooLongMessage(Utf8Of(choice.Name)));
        return;
    case SampleChoice::Kind::Chosen:
        break;
    }
    // Only a chosen name reaches the main window's sample box, after which the dialog closes as
    // Accepted.
    m_main.setSampleText(ToQString(choice.Name));
    accept();
}

void FmSamp::CdCancel_Click() {
    reject();
}

} // namespace bruitel
