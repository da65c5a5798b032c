// "Generate SFX file": the checks, the sample test, the batch and the watcher that waits for
// the level editor's tool to end.

#include "app/FmSFX.h"
#include "widgets/ControlColors.h"
#include "widgets/ModelMessage.h"

#include "soundtable/Batch.h"
#include "widgets/FolderText.h"
#include "widgets/RepaintThrottle.h"
#include "widgets/Text1252.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// How the batch is run: by the command interpreter on Windows, in its own console window.
// Elsewhere by Wine's: in a console window of Wine's console program when there is one, else
// with its output captured (Wine then opens no window, and "pause" goes on at once); nullopt
// when Wine is not there.
std::optional<ProcessRequest> BatchProcess(const QString& soundTableFolder,
                                           [[maybe_unused]] const QString& wine,
                                           [[maybe_unused]] const QString& wineConsole) {
    ProcessRequest request;
    request.workingFolder = soundTableFolder;
    request.style = WindowStyle::Normal;
    const QString batch = QString::fromLatin1(
        GenerationBatchFileName.data(), static_cast<qsizetype>(GenerationBatchFileName.size()));
#ifdef Q_OS_WIN
    request.program = QStringLiteral("cmd.exe");
    request.arguments = {QStringLiteral("/c"), batch};
#else
    if (wine.isEmpty())
        return std::nullopt;
    request.arguments = {QStringLiteral("cmd"), QStringLiteral("/c"), batch};
    if (!wineConsole.isEmpty()) {
        request.program = wineConsole;
    } else {
        request.program = wine;
        request.captureOutput = true;
        // Wine's own diagnostics would push the batch's lines out of the captured tail.
        request.environment = {QStringLiteral("WINEDEBUG=-all")};
    }
#endif
    return request;
}

// Wine's console program: beside Wine's loader first, so that both come from one Wine.
QString FindWineConsole(const QString& wine) {
    if (wine.isEmpty())
        return {};
    const QFileInfo beside(QFileInfo(wine).dir(), QStringLiteral("wineconsole"));
    if (beside.isFile() && beside.isExecutable())
        return beside.filePath();
    return QStandardPaths::findExecutable(QStringLiteral("wineconsole"));
}

} // namespace

void FmSFX::setInfoText(const QString& text) {
    connectEditControls();
    LbInfo->setText(text);
    if (text.isEmpty()) {
        LbInfo->hide();
        return;
    }
    // Over the search box, which nothing uses while the samples are tested.
    LbInfo->setGeometry(Frame1->geometry());
    LbInfo->raise();
    LbInfo->show();
}

void FmSFX::CdCopy_Click() {
    connectEditControls();
    const DisplayLanguage lang = language();
    const bool french = lang == DisplayLanguage::French;
    const std::string wad = FromQString(TxWAD->text());
    const std::string letter = FromQString(TxLett->text());
    if (!RequireWadReference(CdCopy->toolTip()))
        return;
    // The WAD name and the letter go on the batch's first line: they must not change what it
    // does.
    const BatchArgumentsCheck arguments = CheckBatchArguments(wad, letter);
    if (arguments != BatchArgumentsCheck::Ok) {
        ShowModelMessage(m_platform, lang,
                         GenerationUnsafeArgumentsMessage(arguments, Utf8Of(wad), Utf8Of(letter)));
        return;
    }
    if (Model.ModificationsPending)
        ShowModelMessage(m_platform, lang, GenerationPendingWarning());
    if (ShowModelMessage(m_platform, lang, GenerationConfirmation(Utf8Of(wad))) !=
        MessageAnswer::Ok)
        return;

    m_platform.SetBusyCursor(true);

    // The header of every sample the WAD will use. The test reads the lines without touching
    // the main window's record, so the current sound keeps its unaccepted edits.
    const std::string wadUtf8 = Utf8Of(wad);
    // The sample under test is shown, repainted at most every 40 ms; a failure at once.
    RepaintThrottle shown;
    const auto progress = [this, french, &wadUtf8, &shown](const SampleTestStep& step) {
        switch (step.stage) {
        case SampleTestStep::Stage::Checking:
            setInfoText(QString::fromStdString(
                SampleTestProgressText(wadUtf8, Utf8Of(step.SampleName)).In(french)));
            shown.repaint(*LbInfo);
            break;
        case SampleTestStep::Stage::Passed:
            SetBackColor(LbInfo, ToQColor(InfoLabelPassedBack));
            break;
        case SampleTestStep::Stage::Failed:
            SetBackColor(LbInfo, ToQColor(InfoLabelFailedBack));
            shown.repaintNow(*LbInfo);
            break;
        }
    };
    const SampleTestResult tested =
        TestGenerationSamples(Model.LiText, letter, AppFolders.SamplesFolder(), progress);
    if (tested.Failure) {
        m_platform.SetBusyCursor(false);
        ShowModelMessage(m_platform, lang, GenerationBadSampleMessage());
        SetBackColor(LbInfo, ToQColor(InfoLabelPassedBack));
        setInfoText({});
        if (Dialogs.Check) {
            if (const std::unique_ptr<QDialog> check = Dialogs.Check(Link))
                RunModalUndimmed(*check);
        }
        return;
    }
    setInfoText({});

    const fs::path folder = AppFolders.SoundTableFolder();
    const QString wine =
        findWine ? findWine() : QStandardPaths::findExecutable(QStringLiteral("wine"));
    const std::optional<ProcessRequest> request = BatchProcess(
        PathText(folder), wine, findWineConsole ? findWineConsole() : FindWineConsole(wine));
    if (!request) {
        m_platform.SetBusyCursor(false);
        ShowModelMessage(m_platform, lang, GenerationToolUnavailableMessage());
        return;
    }
    const auto failed = [this, lang, &folder] {
        m_platform.SetBusyCursor(false);
        ShowModelMessage(m_platform, lang,
                         GenerationFailedMessage(Utf8Of(FolderForMessage(folder))));
    };
    // The WAD's ".sam" and ".sfx" that an interrupted generation left in the folder go aside
    // first: should the tool fail, the batch would copy them over the WAD's own files.
    const Result<fs::path> aside = MoveGenerationLeftoversAside(
        folder, wad, AppFolders.BackupsFolder(),
        "Generation leftovers " + QDateTime::currentDateTime()
                                      .toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))
                                      .toStdString());
    if (!aside) {
        m_platform.SetBusyCursor(false);
        MessageText message = GenerationFailedMessage(Utf8Of(FolderForMessage(folder)));
        message.Text.English += "\n" + aside.error();
        message.Text.French += "\n" + aside.error();
        ShowModelMessage(m_platform, lang, message);
        return;
    }
    m_batchLeftovers = aside.value();
    if (!WriteGenerationBatch(folder, wad, letter)) {
        failed();
        return;
    }

    setEnabled(false);
    // Taken before the start, so that whatever the batch writes counts as newer.
    m_batchStart = fs::file_time_type::clock::now();
    const ProcessStart started = m_platform.StartProcess(*request);
    if (!started.started) {
        // No watcher runs: take the batch away and give the window back at once.
        (void)DeleteGenerationBatch(folder);
        setEnabled(true);
        failed();
        return;
    }
    m_batchProcess = started.id;
    m_batchElapsedMs = 0;
    m_batchWad = wad;
    TmSFX->start();
}

void FmSFX::TmSFX_Timer() {
    const fs::path folder = AppFolders.SoundTableFolder();
    const fs::path wads = AppFolders.WadsFolder();
    m_batchElapsedMs += TmSFX->interval();

    // Whether the process runs is asked first: when it has ended, the files seen next are the
    // ones it left.
    BatchWatchState state;
    state.ProcessRunning = m_batchProcess > 0 && m_platform.IsProcessRunning(m_batchProcess);
    state.WadFilesUpdated = WadFilesUpdatedSince(wads, m_batchWad, m_batchStart);
    state.SfxFileLeft = HasSfxFile(folder);
    state.Elapsed = std::chrono::milliseconds(m_batchElapsedMs);

    const BatchWatchDecision decision =
        DecideBatchWatch(state, std::chrono::milliseconds(BatchWatchBoundMs));
    if (decision == BatchWatchDecision::KeepWaiting)
        return;

    // Whatever the end, the user gets the pointer and the window back.
    const qint64 process = m_batchProcess;
    TmSFX->stop();
    m_batchProcess = 0;
    m_platform.SetBusyCursor(false);
    (void)DeleteGenerationBatch(folder);
    setEnabled(true);
    if (decision == BatchWatchDecision::Done)
        return;

    std::vector<std::string> output;
    for (const QString& line : m_platform.ProcessOutputTail(process, BatchOutputTailLines))
        output.push_back(line.toStdString());
    ShowModelMessage(
        m_platform, language(),
        GenerationNotUpdatedMessage(
            Utf8Of(m_batchWad), Utf8Of(FolderForMessage(wads)), Utf8Of(FolderForMessage(folder)),
            decision == BatchWatchDecision::TimedOut, output,
            m_batchLeftovers.empty() ? std::string() : Utf8Of(FolderForMessage(m_batchLeftovers))));
}

} // namespace bruitel
