// The WAD's own lists: the SAM and WAS loads that tag the sounds a WAD needs, and the command
// that opens the WAD view.

#include "app/FmSFX.h"
#include "widgets/ModelMessage.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "soundtable/WadFiles.h"
#include "widgets/FolderText.h"
#include "widgets/Text1252.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <optional>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

WadListKind ModeOf(const FmSFX& form) {
    return form.WadModeIsWas() ? WadListKind::Was : WadListKind::Sam;
}

// Sets OpWAD to the mode of a load command and runs its handler, as a click would.
void SetMode(FmSFX& form, WadListKind kind) {
    const int index = kind == WadListKind::Was ? 1 : 0;
    {
        const QSignalBlocker block0(form.OpWAD[0]);
        const QSignalBlocker block1(form.OpWAD[1]);
        form.OpWAD[static_cast<std::size_t>(index)]->setChecked(true);
    }
    form.OpWAD_Click(index);
}

TwoLanguageText SameInBoth(const QString& text) {
    const std::string utf8 = Utf8Of(text);
    return {utf8, utf8};
}

// The WAD's list file of `kind` on disk; nullopt after the message that says why there is none
// (a WAD name that is no plain file name, or no such file in the WADs folder).
std::optional<fs::path> FindWadList(FmSFX& form, WadListKind kind, const QString& title) {
    const std::string wad = FromQString(form.TxWAD->text());
    const std::optional<std::string> name = WadListFileName(wad, kind);
    if (!name) {
        ShowModelMessage(form.platform(), form.language(),
                         WadNameNotPlainMessage(Utf8Of(wad), SameInBoth(title)));
        return std::nullopt;
    }
    const fs::path folder = form.AppFolders.WadsFolder();
    std::optional<fs::path> file = FindExisting(folder, *name);
    if (!file)
        ShowModelMessage(form.platform(), form.language(),
                         WadListMissingMessage(kind, Utf8Of(wad), Utf8Of(FolderForMessage(folder)),
                                               SameInBoth(title)));
    return file;
}

void LoadCommand(FmSFX& form, WadListKind kind, const QPushButton* button) {
    // The mode follows the button pressed, even when the command goes no further.
    SetMode(form, kind);
    const QString title = button->toolTip();
    if (!form.RequireWadReference(title))
        return;
    if (!FindWadList(form, kind, title))
        return;
    const MessageText question =
        LoadWadListQuestion(kind, Utf8Of(form.TxWAD->text()), Utf8Of(form.TxLett->text()));
    if (ShowModelMessage(form.platform(), form.language(), question) != MessageAnswer::Ok)
        return;
    form.LoadWadFile();
    form.Model.ModificationsPending = true;
}

TwoLanguageText LoadTitle(WadListKind kind) {
    return kind == WadListKind::Sam ? TwoLanguageText{"Load SAM file", "Charger fichier SAM"}
                                    : TwoLanguageText{"Load WAS file", "Charger fichier WAS"};
}

} // namespace

void FmSFX::connectWadFilesControls() {
    connect(CdLoadSAM, &QPushButton::clicked, this, [this] { CdLoadSAM_Click(); });
    connect(CdLoadWAS, &QPushButton::clicked, this, [this] { CdLoadWAS_Click(); });
    connect(CdViewWAD, &QPushButton::clicked, this, [this] { CdViewWAD_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(OpWAD[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { OpWAD_Click(i); });
}

bool FmSFX::WadModeIsWas() const {
    return OpWAD[1]->isChecked();
}

void FmSFX::OpWAD_Click(int) {}

void FmSFX::CdLoadSAM_Click() {
    LoadCommand(*this, WadListKind::Sam, CdLoadSAM);
}

void FmSFX::CdLoadWAS_Click() {
    LoadCommand(*this, WadListKind::Was, CdLoadWAS);
}

void FmSFX::LoadWadFile() {
    const WadListKind kind = ModeOf(*this);
    const std::string wad = FromQString(TxWAD->text());
    const std::string letter = FromQString(TxLett->text());

    // The lines last applied for this WAD come back first, so that a sound whose samples were
    // changed is matched on its changed samples; each keeps the tags it has now.
    const fs::path changesFolder = AppFolders.WadChangesFolder();
    MakeFolder(changesFolder);
    const Result<WadChangesRead> changes = ReadWadChanges(changesFolder, wad, Model.LiText.size());
    if (changes.ok()) {
        PutBackRecordedLines(Model.LiText, changes->Records);
    } else {
        const QString file = QDir::toNativeSeparators(PathText(changesFolder / (wad + ".tor")));
        ShowModelMessage(m_platform, language(),
                         WadFileUnreadableMessage(Utf8Of(file), changes.error(), LoadTitle(kind)));
    }

    std::vector<std::string> items;
    if (const std::optional<std::string> name = WadListFileName(wad, kind)) {
        if (const std::optional<fs::path> file = FindExisting(AppFolders.WadsFolder(), *name)) {
            const Result<std::string> content = ReadWholeFile(*file);
            if (content.ok())
                items = ReadWadListItems(content.value());
            else
                ShowModelMessage(
                    m_platform, language(),
                    WadFileUnreadableMessage(Utf8Of(QDir::toNativeSeparators(PathText(*file))),
                                             content.error(), LoadTitle(kind)));
        }
    }

    WadLoadOutcome outcome;
    if (kind == WadListKind::Sam) {
        outcome = LoadSamItems(Model.LiText, items, Model.ApplyMarks, letter);
        if (!outcome.UnknownSamples.empty()) {
            UnknownSamples = outcome.UnknownSamples;
            if (Dialogs.SplInc)
                if (const std::unique_ptr<QDialog> list = Dialogs.SplInc(Link))
                    RunModal(*list);
        }
    } else {
        outcome = LoadWasItems(Model.LiText, items, Model.ObjectList, letter);
    }

    if (outcome.Matched)
        RefreshLetterMarks(-1);
    update();
    setSoundIndex(0);
}

void FmSFX::CdViewWAD_Click() {
    const QString title = CdViewWAD->toolTip();
    if (!RequireWadReference(title))
        return;
    if (!FindWadList(*this, ModeOf(*this), title))
        return;
    if (!Dialogs.ViewWAD)
        return;
    if (const std::unique_ptr<QDialog> view = Dialogs.ViewWAD(Link))
        RunModal(*view);
}

} // namespace bruitel
