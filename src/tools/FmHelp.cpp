/*
 * Shows the program's help text in a read-only, frameless dialog. The constructor lays out the
 * title strip, the text box and the Close button, then calls Form_Load and keeps its result in
 * m_loaded. Form_Load first removes an obsolete help file from the program folder if one exists.
 * It then reads the help file for the current language and shows it. Close, or a left click on the
 * window's bare surface, accepts the dialog.
 */
#include "tools/FmHelp.h"

#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/HelpTexts.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/Language.h"
#include "widgets/MainWindowLink.h"
#include "widgets/Text1252.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr int HelpWidth = 680;
constexpr int HelpHeight = 600;
constexpr int TitleHeight = 26;
constexpr ColorValue TitleBack = 0x40C0;

} // namespace

FmHelp::FmHelp(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmHelp"));
    setFixedSize(HelpWidth, HelpHeight);

    Image1 = MakeTitleImage(*this, HelpWidth, TitleHeight, ToQColor(TitleBack));
    QPalette strip = Image1->palette();
    // The title strip's text is drawn in white over its coloured background.
    strip.setColor(QPalette::WindowText, Qt::white);
    Image1->setPalette(strip);
    Image1->setText(QStringLiteral("  Bruitel"));
    QFont bold = Image1->font();
    bold.setBold(true);
    Image1->setFont(bold);
    Drag = new TitleDrag(*Image1);

    TxHlp = new QPlainTextEdit(this);
    TxHlp->setObjectName(QStringLiteral("TxHlp"));
    TxHlp->setReadOnly(true);
    TxHlp->setFont(FixedFont());
    TxHlp->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxHlp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box sits 8 pixels below the title, and its height 600 - 26 - 60 = 514 leaves the bottom
    // strip for Label3 and Close.
    TxHlp->setGeometry(8, TitleHeight + 8, HelpWidth - 16, HelpHeight - TitleHeight - 60);
    SetColors(TxHlp, ToQColor(0xE0E0E0), ToQColor(0x000000));

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Bruitel - 0.1.0 - 2026"));
    Label3->setGeometry(12, HelpHeight - 40, 400, 32);

    CdClose = MakePictureButton(this, "CdClose", CommandGlyph::Close);
    CdClose->setGeometry(HelpWidth - 48, HelpHeight - 42, 40, 32);
    // As the default button, Close also answers the Enter key.
    CdClose->setDefault(true);
    connect(CdClose, &QPushButton::clicked, this, [this] { CdClose_Click(); });

    // m_loaded is false when the obsolete file cannot be removed or the help file is missing or
    // unreadable. In those cases the box stays empty.
    m_loaded = Form_Load();
}

bool FmHelp::Form_Load() {
    m_main.centreOnScreen(*this);
    Drag->mouseUp(); // no drag under way
    ProgramFolder = m_main.folders().ProgramFolder;
    TxHlp->clear();
    HelpText.clear();

    if (const std::optional<fs::path> obsolete =
            FindExisting(ProgramFolder, ObsoleteHelpFileName)) {
        // A failed removal ends the load before the help file is even looked for.
        if (!RemoveFile(*obsolete))
            return false;
    }
    const bool french = m_main.language() == DisplayLanguage::French;
    CdClose->setToolTip(tr2(m_main.language(), "Close", "Fermer"));
    // The help file's name depends on the language, so French and English read different files.
    const std::optional<fs::path> file = FindExisting(ProgramFolder, HelpFileName(french));
    if (!file)
        return false;
    const Result<std::string> bytes = ReadWholeFile(*file);
    if (!bytes.ok())
        return false;
    HelpText = HelpTextFromFile(bytes.value());
    QString shown = ToQString(HelpText);
    // CR LF pairs become single LF line breaks before the text goes into the box.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TxHlp->setPlainText(shown);

    // The main window's colours are applied only after a successful load; a failed one keeps the
    // colours set in the constructor.
    SetColors(TxHlp, m_main.colors()[5]);
    return true;
}

void FmHelp::CdClose_Click() {
    accept();
}

void FmHelp::Form_Click() {
    accept();
}

void FmHelp::mousePressEvent(QMouseEvent* event) {
    // Presses on the text box, the button and the title image go to them; what reaches the
    // window itself is a click on its bare surface.
    QDialog::mousePressEvent(event);
    // Other mouse buttons leave the dialog open; only the left button closes it.
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

} // namespace bruitel
