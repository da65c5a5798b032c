/*
 * Builds the restore-choice dialog: a text, a group of three checkboxes, and Restore and Close
 * buttons. Form_Load then docks it beside the preferences' restore button and captions it in the
 * preferences' language. It runs no restore itself. Restore copies the ticks into the preferences'
 * hidden CkRstFile, CkRstDir and CkRstSFX boxes and sets the main window's reload request from the
 * Sounds.txt tick. Close clears both, so the preferences read the answer from those boxes once
 * this dialog has closed.
 */
#include "prefs/FmDefault.h"

#include "soundtable/Restore.h"
#include "widgets/DialogParts.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ModelMessage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace bruitel {

namespace {
constexpr int DefaultWidth = 480;
constexpr int DefaultHeight = 300;
} // namespace

FmDefault::FmDefault(MainWindowLink& main, FmParam& param, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main), m_param(param) {
    setObjectName(QStringLiteral("FmDefault"));
    setFixedSize(DefaultWidth, DefaultHeight);
    Title = MakeTitleStrip(*this, DefaultWidth);
    LbDefault = new QLabel(this);
    LbDefault->setObjectName(QStringLiteral("LbDefault"));
    LbDefault->setWordWrap(true);
    LbDefault->setGeometry(12, 34, DefaultWidth - 24, 60);
    FrDefault = new QGroupBox(this);
    FrDefault->setObjectName(QStringLiteral("FrDefault"));
    FrDefault->setGeometry(12, 100, DefaultWidth - 24, 120);
    // The checkboxes are children of the group box, so their y values count from its top.
    const auto check = [this](const char* name, int y) {
        auto* box = new QCheckBox(FrDefault);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(12, y, DefaultWidth - 60, 22);
        return box;
    };
    CkDefFile = check("CkDefFile", 26);
    CkDefDir = check("CkDefDir", 56);
    CkDefSFX = check("CkDefSFX", 86);
    CdOK = MakePictureButton(this, "CdOK", CommandGlyph::Accept);
    CdOK->setGeometry(DefaultWidth - 116, DefaultHeight - 52, 48, 40);
    CdClose = MakePictureButton(this, "CdClose", CommandGlyph::Close);
    CdClose->setGeometry(DefaultWidth - 60, DefaultHeight - 52, 48, 40);
    // Close is the default, so Enter cancels the choice.
    CdClose->setDefault(true);
    connect(CdOK, &QPushButton::clicked, this, [this] { CdOK_Click(); });
    connect(CdClose, &QPushButton::clicked, this, [this] { CdClose_Click(); });
    Form_Load();
}

void FmDefault::Form_Load() {
    m_main.placeBesideButton(*this, {&m_param}, *m_param.CdDefaut, 0, 4);
    Title.Drag->mouseUp();
    const DisplayLanguage l = m_param.language();
    Title.Label3->setText(tr2(l, "Restore Original files", "Restaurer les fichiers originaux"));
    LbDefault->setText(tr2(
        l,
        "This will restore [Sounds.txt] file and/or [\\Samples] directory and/or [SAM/SFX] files "
        "as they were at the first installation of TRLE.",
        "Cette fonction va restaurer le fichier [Sounfs.txt] et/ou le répertoire [\\Samples] "
        "et/ou les fichiers [SAM/SFX] comme ils étaient à l'origine de l'installation de TRLE."));
    FrDefault->setTitle(
        tr2(l, "Choose what you want to restore", "Choisissez ce que vous voulez restaurer"));
    CdClose->setToolTip(tr2(l, "Close", "Fermer"));
    CdOK->setToolTip(tr2(l, "Restore", "Lancer la Restauration"));
    CkDefFile->setText(tr2(l, "Restore Original [Sounds.txt] File",
                           "Restaurer le Fichier [Sounds.txt] d'origine"));
    CkDefDir->setText(tr2(l, "Restore Original [\\Samples] Directory",
                          "Restaurer le Répertoire [\\Samples] d'origine"));
    CkDefSFX->setText(
        tr2(l, "Restore Original [SAM/SFX] Files", "Restaurer les Fichiers [SAM/SFX] d'origine"));
}

void FmDefault::CdOK_Click() {
    // With nothing ticked, the dialog stays open after the message and the preferences' boxes are
    // left as they were.
    if (!CkDefFile->isChecked() && !CkDefDir->isChecked() && !CkDefSFX->isChecked()) {
        ShowModelMessage(m_main.platform(), m_param.language(), NothingToRestoreMessage());
        return;
    }
    m_param.CkRstFile->setChecked(CkDefFile->isChecked());
    m_param.CkRstDir->setChecked(CkDefDir->isChecked());
    m_param.CkRstSFX->setChecked(CkDefSFX->isChecked());
    // A reload is asked for only when Sounds.txt was chosen. The preferences reset this before
    // restoring and set it again only once the file has really been replaced.
    m_main.setReloadTableRequest(CkDefFile->isChecked());
    accept();
}

void FmDefault::CdClose_Click() {
    // With the boxes cleared, the preferences find no request and restore nothing.
    for (QCheckBox* box : {m_param.CkRstFile, m_param.CkRstDir, m_param.CkRstSFX})
        box->setChecked(false);
    m_main.setReloadTableRequest(false);
    reject();
}

} // namespace bruitel
