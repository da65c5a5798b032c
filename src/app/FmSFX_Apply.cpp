// "Apply changes to sounds.txt", and the connections of the edit, apply and generation
// controls.

#include "app/FmSFX.h"
#include "widgets/ControlColors.h"
#include "widgets/ModelMessage.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/Batch.h"
#include "soundtable/ReplaceJournal.h"
#include "widgets/FolderText.h"
#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// A value box corrects itself when it loses the focus to another control of the program;
// switching to another program or opening the box's context menu is not leaving it.
class ValueBoxLeave : public QObject {
public:
    ValueBoxLeave(QLineEdit& box, FmSFX& form, void (FmSFX::*handler)())
        : QObject(&box), m_form(form), m_alive(form.m_editAlive), m_handler(handler) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && !m_alive.expired()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                (m_form.*m_handler)();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FmSFX& m_form;
    std::weak_ptr<int> m_alive;
    void (FmSFX::*m_handler)();
};

} // namespace

void FmSFX::connectEditControls() {
    if (m_editConnected)
        return;
    m_editConnected = true;

    // The window may already have made the progress label with its other controls.
    if (!LbInfo) {
        LbInfo = new QLabel(Picture14);
        LbInfo->setObjectName(QStringLiteral("LbInfo"));
        LbInfo->setWordWrap(true);
        LbInfo->setMargin(4);
        SetColors(LbInfo, ToQColor(InfoLabelDesignBack), Qt::white);
        LbInfo->hide();
    }

    const auto onClick = [this](QPushButton* button, void (FmSFX::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(CdValidW, &FmSFX::CdValidW_Click);
    onClick(CdAddSmp, &FmSFX::CdAddSmp_Click);
    onClick(CdRename, &FmSFX::CdRename_Click);
    onClick(CdDelSmp, &FmSFX::CdDelSmp_Click);
    onClick(CdChSamp, &FmSFX::CdChSamp_Click);
    onClick(CdPlay, &FmSFX::CdPlay_Click);
    onClick(CdPlay2, &FmSFX::CdPlay2_Click);
    onClick(CdStopS, &FmSFX::CdStopS_Click);
    onClick(CdStopS2, &FmSFX::CdStopS2_Click);
    onClick(CdMajVal, &FmSFX::CdMajVal_Click);
    onClick(CdRstWAD, &FmSFX::CdRstWAD_Click);
    onClick(CdClipBC, &FmSFX::CdClipBC_Click);
    onClick(CdCopy, &FmSFX::CdCopy_Click);

    const auto onFlag = [this](QCheckBox* box, void (FmSFX::*handler)()) {
        connect(box, &QCheckBox::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onFlag(CkP, &FmSFX::CkP_Click);
    onFlag(CkV, &FmSFX::CkV_Click);
    onFlag(CkR, &FmSFX::CkR_Click);
    onFlag(CkN, &FmSFX::CkN_Click);
    onFlag(CkL, &FmSFX::CkL_Click);

    new ValueBoxLeave(*TxVOL, *this, &FmSFX::TxVOL_LostFocus);
    new ValueBoxLeave(*TxCH, *this, &FmSFX::TxCH_LostFocus);
    new ValueBoxLeave(*TxPIT, *this, &FmSFX::TxPIT_LostFocus);
    new ValueBoxLeave(*TxRAD, *this, &FmSFX::TxRAD_LostFocus);

    connect(TmSFX, &QTimer::timeout, this, [this] { TmSFX_Timer(); });
}

void FmSFX::CdValidW_Click() {
    const int current = soundIndex();
    const DisplayLanguage lang = language();
    if (ShowModelMessage(m_platform, lang, ApplyConfirmationMessage()) != MessageAnswer::Yes)
        return;
    // A restore replaced Sounds.txt and the table was not read again: these lines would put the
    // table from before the restore back over the restored file.
    if (Model.SoundsTxtReplaced &&
        m_platform.ShowMessage(
            tr2(lang,
                "[Sounds.txt] was restored since the sound table was read.\nApplying will write "
                "the table in memory over the restored file.\nApply anyway?",
                "[Sounds.txt] a été restauré depuis la lecture de la table des sons.\nAppliquer "
                "écrira la table en mémoire par-dessus le fichier restauré.\nAppliquer quand "
                "même ?"),
            tr2(lang, "Modification", "Modification"), MessageIcon::Question,
            MessageButtons::YesNo) != MessageAnswer::Yes)
        return;

    // A replacement of files stopped part-way (a restore of Sounds.txt on a failing disk) is
    // undone first, as the next start would undo it: undone after this write, it would take away
    // the Sounds.txt written now and put back the one it had set aside. While it cannot be
    // undone, nothing is written. A journal that cannot be used undoes nothing, now or later: the
    // start said so already.
    if (rollBackStoppedReplacement(false) == RollBackState::NotFinished) {
        m_platform.ShowMessage(
            tr2(lang,
                "The changes were not applied: Bruitel must first put back the files of the "
                "replacement it did not finish; put back later, they would undo the "
                "[Sounds.txt] written now.\nThe changes are kept in the window.",
                "Les modifications n'ont pas été appliquées : Bruitel doit d'abord remettre "
                "en place les fichiers du remplacement qu'il n'a pas terminé ; remis en place "
                "plus tard, ils annuleraient le [Sounds.txt] écrit maintenant.\nLes "
                "modifications sont conservées dans la fenêtre."),
            tr2(lang, "Modification", "Modification"), MessageIcon::Exclamation,
            MessageButtons::Ok);
        return;
    }

    const ApplyOutcome outcome =
        ApplyChangesToSoundTable(AppFolders.SoundTableFolder(), AppFolders.WadChangesFolder(),
                                 FromQString(TxWAD->text()), Model.LiText, Model.LiOrig);
    if (outcome.ok()) {
        Model.ModificationsPending = false;
        Model.UnappliedReferenceEdits.clear();
        // Sounds.txt now holds these lines: there is no restored file left to read.
        Model.SoundsTxtReplaced = false;
        CkRstFile->setChecked(false);
    } else if (outcome.ChangesFileNotRestored) {
        // Sounds.txt is as it was, but its WAD changes file is not: say which two files.
        ShowModelMessage(
            m_platform, lang,
            ApplyRollbackFailedMessage(
                Utf8Of(FolderForMessage(outcome.FailedFolder)),
                Utf8Of(QDir::toNativeSeparators(PathText(*outcome.ChangesFileNotRestored))),
                Utf8Of(QDir::toNativeSeparators(PathText(outcome.SoundTableFile)))));
    } else {
        // Both files are as they were: the changes still count as not applied.
        ShowModelMessage(m_platform, lang,
                         ApplyFailedMessage(Utf8Of(FolderForMessage(outcome.FailedFolder))));
    }

    // The line view shows the current sound again, as written.
    if (current >= 0)
        setSoundIndex(current);
}

} // namespace bruitel
