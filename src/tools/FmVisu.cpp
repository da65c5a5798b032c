/*
 * Builds a frameless, fixed-size viewer of Sounds.txt: a gradient title strip dragged through
 * TitleDrag, an info text, a read-only unwrapped text box and a search row. It then runs
 * Form_Load, and Open checks the result before handing out the dialog. Searches run on m_viewed, a
 * single-byte copy of the box's text, and each hit position selects text directly in the box's
 * document. A left click released in the text queues TxSound_Click, which moves SearchPos to the
 * caret.
 */
#include "tools/FmVisu.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ModelMessage.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace bruitel {

namespace {

// Fixed size of the dialog and height of its title strip, in pixels.
constexpr int DialogWidth = 820; // pixels
constexpr int DialogHeight = 620;
constexpr int TitleHeight = 30;

// Background and text of the text box as designed (&H00BBGGRR).
constexpr ColorPair DesignColors{0xE0E0E0, 0x000000};

// Every picture button starts at 40 by 32 pixels; the close button is shrunk afterwards to fit the
// title strip.
QPushButton* PictureButton(QWidget* parent, const char* name, CommandGlyph glyph) {
    // No default button at opening: Enter searches only once the search text has changed.
    QPushButton* button = MakePictureButton(parent, name, glyph);
    button->setFixedSize(40, 32);
    return button;
}

// The text box's colours; its selection shows in the same colours with or without the focus.
void SetTextBoxColors(QPlainTextEdit* box, const ColorPair& colors) {
    SetColors(box, colors);
    QPalette palette = box->palette();
    // Copying the active highlight into the inactive group keeps a found match visibly selected
    // while the focus stays on the search box or button.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
}

} // namespace

FmVisu::FmVisu(MainWindowLink& main)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmVisu"));
    setFixedSize(DialogWidth, DialogHeight);

    QFrame* body = MakeBoxedBody(*this);

    Image1 = MakeGradientTitleImage(body, TitleHeight);
    LbTitre = MakeGradientTitleCaption(*Image1, "LbTitre");
    CdClose = PictureButton(Image1, "CdClose", CommandGlyph::Close);
    // 28 by 24 overrides PictureButton's 40 by 32 so the button fits inside the 30-pixel title
    // strip.
    CdClose->setFixedSize(28, 24);
    CdClose->setIconSize(QSize(16, 16));
    auto* titleRow = new QHBoxLayout(Image1);
    titleRow->setContentsMargins(10, 0, 4, 0);
    titleRow->addWidget(LbTitre, 1);
    titleRow->addWidget(CdClose);
    // This must exist before Form_Load runs at the end of the constructor, because Form_Load
    // resets it.
    m_drag = new TitleDrag(*Image1);

    Label2 = MakeNamed<QLabel>(body, "Label2");
    Label2->setText(QStringLiteral("INFO"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = MakeNamed<QLabel>(body, "Label1");
    Label1->setWordWrap(true);

    TxSound = MakeNamed<QPlainTextEdit>(body, "TxSound");
    TxSound->setReadOnly(true);
    // Text can be selected by mouse and keyboard but, with the box read-only, not edited.
    TxSound->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines stay unwrapped, so long lines are reached through the horizontal scroll bar, which is
    // always shown.
    TxSound->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxSound->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxSound->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxSound->setFont(FixedFont());
    // Design colours hold only until Form_Load replaces them with the main window's colour pair 5.
    SetTextBoxColors(TxSound, DesignColors);
    // Mouse events of a plain-text box arrive at its viewport, so the filter watches the viewport
    // rather than the box.
    TxSound->viewport()->installEventFilter(this);

    Frame1 = MakeNamed<QLabel>(body, "Frame1");
    Frame1->setFont(bold);
    Label3 = MakeNamed<QLabel>(body, "Label3");
    TxSearch = MakeNamed<QLineEdit>(body, "TxSearch");
    TxSearch->setMinimumWidth(240);
    CdLook = PictureButton(body, "CdLook", CommandGlyph::Search);
    CkUL = MakeNamed<QCheckBox>(body, "CkUL");
    CdDebut = PictureButton(body, "CdDebut", CommandGlyph::RestoreLine);

    auto* info = new QHBoxLayout;
    info->setSpacing(10);
    info->addWidget(Label2, 0, Qt::AlignTop);
    info->addWidget(Label1, 1);

    auto* search = new QHBoxLayout;
    search->setSpacing(8);
    search->addWidget(Frame1);
    search->addWidget(Label3);
    search->addWidget(TxSearch);
    search->addWidget(CdLook);
    search->addWidget(CkUL);
    search->addStretch(1);
    search->addWidget(CdDebut);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(1, 1, 1, 8);
    column->setSpacing(8);
    column->addWidget(Image1);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(10, 0, 10, 0);
    content->setSpacing(8);
    content->addLayout(info);
    content->addWidget(TxSound, 1);
    content->addLayout(search);
    column->addLayout(content, 1);

    connect(CdLook, &QPushButton::clicked, this, [this] { CdLook_Click(); });
    connect(CdDebut, &QPushButton::clicked, this, [this] { CdDebut_Click(); });
    connect(CdClose, &QPushButton::clicked, this, [this] { CdClose_Click(); });
    // textChanged fires on each edit of the search text and makes CdLook the default from then on.
    connect(TxSearch, &QLineEdit::textChanged, this, [this] { TxSearch_Change(); });

    // Form_Load runs last, once every control it fills exists; its result is what Loaded reports.
    m_loaded = Form_Load();
}

FmVisu::~FmVisu() = default;

std::unique_ptr<QDialog> FmVisu::Open(MainWindowLink& main) {
    auto viewer = std::make_unique<FmVisu>(main);
    // Form_Load has already shown the reason; the failed viewer is destroyed as the unique_ptr
    // leaves scope.
    if (!viewer->Loaded())
        return nullptr;
    return viewer;
}

bool FmVisu::Form_Load() {
    m_main.centreOnScreen(*this);
    m_drag->mouseUp(); // no drag under way
    // Each load starts with no drag under way and a search from the first character.
    Search.SearchPos = 0;

    // Sounds.txt as it is on disk, in the level editor's folder that Bruitel.par names.
    const DisplayLanguage lang = m_main.language();
    const std::filesystem::path folder = ReadDialogFolders(m_main.folders()).SoundTableFolder();
    bool loaded = false;
    // Stays empty when the file is not found; only a failed read fills it with the read's error
    // text.
    std::string reason;
    if (const auto file = FindExisting(folder, SoundTableFileName)) {
        const auto content = ReadWholeFile(*file);
        if (content) {
            TxSound->setPlainText(ToQString(SoundsTxtViewText(content.value())));
            loaded = true;
        } else {
            reason = content.error();
        }
    }
    // A missing or unreadable file leaves the box empty rather than holding the text of an earlier
    // load.
    if (!loaded)
        TxSound->clear();
    // Searched as the box holds it, so positions in both are the same.
    m_viewed = FromQString(TxSound->toPlainText());

    LbTitre->setText(tr2(lang, "sounds.txt - Modifications not yet applied",
                         "sounds.txt - Modifications non encore appliquées"));
    CdClose->setToolTip(tr2(lang, "Close", "Fermer"));
    CdDebut->setToolTip(tr2(lang, "Begining of File", "Début du Fichier"));
    CdLook->setToolTip(tr2(lang, "Search", "Rechercher"));
    Frame1->setText(tr2(lang, "Search", "Recherche"));
    Label3->setText(tr2(lang, "Text", "Texte"));
    CkUL->setText(tr2(lang, "Upper/Lower case sensitive", "Respecter la casse"));
    Label1->setText(
        tr2(lang,
            "[sounds.txt] file is only for visualization as there are pending modifications on the "
            "main window. These modifications are not shown here. You're viewing the file as it is "
            "on your HDD.",
            "Le fichier [sounds.txt] est uniquement en visualisation car des modifications sont en "
            "cours dans la fenêtre principale. Ces modifications ne sont pas encore visibles ici. "
            "Vous voyez le fichier tel qu'il est sur le disque actuellement."));
    // The window system's title repeats the caption shown in the strip.
    setWindowTitle(LbTitre->text());

    // The main window's colour pair 5 replaces the design colours, again keeping the highlight
    // when the box is unfocused.
    SetTextBoxColors(TxSound, m_main.colors()[5]);

    // The message comes only after all texts are set; Form_Load still returns false, so Open
    // discards the viewer.
    if (!loaded) {
        ShowModelMessage(m_main.platform(), lang,
                         SoundsTxtUnreadableMessage(Utf8Of(FolderForMessage(folder)), reason));
    }
    return loaded;
}

void FmVisu::CdLook_Click() {
    // The case flag comes from CkUL; with no hit, the selection and scroll position stay as they
    // were.
    const auto hit = Search.FindNext(m_viewed, FromQString(TxSearch->text()), CkUL->isChecked());
    if (!hit)
        return;
    QTextCursor cursor(TxSound->document());
    // The anchor goes at Start and is moved with KeepAnchor to Start + Length: a hit at 120 of
    // length 5 selects characters 120 to 124, and ensureCursorVisible scrolls it into view.
    cursor.setPosition(static_cast<int>(hit->Start));
    cursor.setPosition(static_cast<int>(hit->Start + hit->Length), QTextCursor::KeepAnchor);
    TxSound->setTextCursor(cursor);
    TxSound->ensureCursorVisible();
}

void FmVisu::CdDebut_Click() {
    QTextCursor cursor(TxSound->document());
    cursor.setPosition(0);
    TxSound->setTextCursor(cursor);
    TxSound->ensureCursorVisible();
    // SearchPos is reset with the caret, so the next search starts from the first character.
    Search.SearchPos = 0;
    TxSound->setFocus();
}

void FmVisu::TxSearch_Change() {
    // From now on, Enter anywhere in the dialog triggers CdLook.
    CdLook->setDefault(true);
}

void FmVisu::TxSound_Click() {
    // The caret, or the start of what the click selected by dragging.
    const int position = TxSound->textCursor().selectionStart();
    // Clamped at zero before the conversion, since a negative int would become a huge size_t.
    Search.SearchPos = static_cast<std::size_t>(std::max(position, 0));
}

void FmVisu::CdClose_Click() {
    reject();
}

bool FmVisu::eventFilter(QObject* watched, QEvent* event) {
    // A click in the text has placed the caret by the time the button is released.
    if (watched == TxSound->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Handled after the box itself, which may still move the caret on release.
        QMetaObject::invokeMethod(
            this, [this] { TxSound_Click(); }, Qt::QueuedConnection);
    }
    // The event is passed on unconsumed, so the text box still handles the click itself.
    return QDialog::eventFilter(watched, event);
}

} // namespace bruitel
