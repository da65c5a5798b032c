#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <QFile>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

// The output of a process started with captureOutput.
#include <QFile>
#include <QProcessEnvironment>
#include <QStringDecoder>
#include <QTemporaryFile>

namespace bruitel {

namespace {

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

bool AnyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible(); });
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool FileNamesHaveCase() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return false;
#else
    return true;
#endif
}

QString ToQtFilter(const QString& filter) {
    if (filter.trimmed().isEmpty())
        return {};
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        if (i + 1 < parts.size()) {
            for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
                const QString pattern = p.trimmed();
                if (!pattern.isEmpty())
                    patterns << pattern;
            }
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return filters.join(QStringLiteral(";;"));
}

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, bool save,
                                            QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, request.title, request.initialFolder);
    if (FileNamesHaveCase()) {
        // The system dialogs of these systems match patterns with letter case; Qt's own
        // dialog matches them in any case unless told otherwise.
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    }
    // The combo box shows each description as the program's text gives it, which often names
    // its patterns already ("Exchange files (*.tox)"): Qt's own copy of the patterns is hidden.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setNameFilter(ToQtFilter(request.filter));
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The commands ask their own overwrite question where they need one.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(request.pathMustExist ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
    }
    if (!request.initialName.isEmpty())
        dialog->selectFile(request.initialName);
    return dialog;
}

std::unique_ptr<SamplePlayer> LoadSamplePlayer(const QString& path) {
    // The library stays loaded for the rest of the run.
    QLibrary library(path);
    const auto make =
        reinterpret_cast<MakeSamplePlayerFunction>(library.resolve(MakeSamplePlayerSymbol));
    return std::unique_ptr<SamplePlayer>(make ? make() : nullptr);
}

QtPlatform::QtPlatform(QString playbackLibrary) : m_playbackLibrary(std::move(playbackLibrary)) {}

QtPlatform::~QtPlatform() {
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

MessageAnswer QtPlatform::ShowMessage(const QString& text, const QString& title, MessageIcon icon,
                                      MessageButtons buttons) {
    QMessageBox box(DialogParent());
    // A message shown before any window of the program (the start-up's, a second copy's) has
    // no window to stand on: kept on top, a window manager cannot open it behind other windows.
    if (box.parentWidget() == nullptr && !AnyWindowShown())
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setIcon(ToQtIcon(icon));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // Captioned here rather than by Qt, whose texts follow the system's language.
    const struct {
        QMessageBox::StandardButton button;
        const char* english;
        const char* french;
    } captions[] = {{QMessageBox::Ok, "OK", "OK"},
                    {QMessageBox::Cancel, "Cancel", "Annuler"},
                    {QMessageBox::Yes, "&Yes", "&Oui"},
                    {QMessageBox::No, "&No", "&Non"}};
    for (const auto& caption : captions) {
        if (QAbstractButton* button = box.button(caption.button))
            button->setText(
                QString::fromUtf8(InLanguage(m_language, caption.english, caption.french)));
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        break;
    }
    // Closed without a button: the safe answer of the set.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (buttons == MessageButtons::YesNo)
        return MessageAnswer::No;
    return MessageAnswer::Cancel;
}

void QtPlatform::SetLanguage(DisplayLanguage language) {
    m_language = language;
    // Qt's own texts (file and colour dialogs, the edit menus) follow the program's language.
    const bool french = language == DisplayLanguage::French;
    if (french == m_qtTranslationInstalled)
        return;
    if (french) {
        if (!m_qtTranslation) {
            auto translation = std::make_unique<QTranslator>();
            const QString shipped =
                QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
            if (translation->load(QLocale(QLocale::French), QStringLiteral("qtbase"),
                                  QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
                translation->load(QLocale(QLocale::French), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), shipped))
                m_qtTranslation = std::move(translation);
        }
        // Without the translations installed, Qt's texts stay English.
        if (m_qtTranslation)
            m_qtTranslationInstalled = QCoreApplication::installTranslator(m_qtTranslation.get());
    } else {
        QCoreApplication::removeTranslator(m_qtTranslation.get());
        m_qtTranslationInstalled = false;
    }
}

bool QtPlatform::QtTextsInFrench() const {
    return m_qtTranslationInstalled;
}

std::optional<QString> QtPlatform::runFileDialog(const FileDialogRequest& request, bool save) {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, save, DialogParent());
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(files.first());
}

std::optional<QString> QtPlatform::OpenFile(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<QString> QtPlatform::SaveFile(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

QColor QtPlatform::ChooseColor(const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, DialogParent());
    return chosen.isValid() ? chosen : initial;
}

ProcessStart QtPlatform::StartProcess(const ProcessRequest& request) {
    // Started detached, so the program outlives this one (as the text editor must); the
    // process id is kept to answer IsProcessRunning.
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
#ifdef Q_OS_WIN
    if (request.style == WindowStyle::Maximized) {
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
            args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            args->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
        });
    }
#endif
    ProcessStart result;
    if (!request.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : request.environment) {
            const qsizetype equals = entry.indexOf(u'=');
            if (equals > 0)
                environment.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(environment);
    }
    std::unique_ptr<QTemporaryFile> output;
    if (request.captureOutput) {
        output = std::make_unique<QTemporaryFile>(
            QDir::temp().filePath(QStringLiteral("bruitel-output-XXXXXX.txt")));
        if (!output->open()) {
            result.error = output->errorString();
            return result;
        }
        output->close(); // the file stays until the object goes
        // Both streams append to the one file, so their lines keep the order they were written.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(output->fileName(), QIODevice::Append);
        process.setStandardErrorFile(output->fileName(), QIODevice::Append);
    }
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        result.error = process.errorString();
        if (result.error.isEmpty())
            result.error = QStringLiteral("The program could not be started.");
        return result;
    }
    result.started = true;
    result.id = pid;
    if (output) {
        // Outputs of processes that have ended were read by now; only the new one is kept.
        for (auto it = m_outputs.begin(); it != m_outputs.end();) {
            if (IsProcessRunning(it->first))
                ++it;
            else
                it = m_outputs.erase(it);
        }
        m_outputs[pid] = std::move(output);
    }
    return result;
}

ProcessRequest TextEditorRequest(const QString& file, WindowStyle style) {
    ProcessRequest request;
    request.style = style;
#if defined(Q_OS_WIN)
    const QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    request.program =
        QDir::toNativeSeparators(QDir(windows).filePath(QStringLiteral("notepad.exe")));
    request.arguments = {QDir::toNativeSeparators(file)};
#elif defined(Q_OS_MACOS)
    request.program = QStringLiteral("open");
    request.arguments = {QStringLiteral("-t"), file};
#else
    request.program = QStringLiteral("xdg-open");
    request.arguments = {file};
#endif
    return request;
}

ProcessStart QtPlatform::StartTextEditor(const QString& file, WindowStyle style) {
    ProcessRequest request = TextEditorRequest(file, style);
    // Looked up first, so that a missing editor is said plainly.
    const QString program =
        QFileInfo(request.program).isAbsolute()
            ? (QFileInfo(request.program).isFile() ? request.program : QString())
            : QStandardPaths::findExecutable(request.program);
    if (program.isEmpty()) {
        ProcessStart failed;
        failed.error = QString::fromUtf8(InLanguage(m_language, "No text editor was found (%1).",
                                                    "Aucun éditeur de texte n'a été trouvé (%1)."))
                           .arg(request.program);
        return failed;
    }
    request.program = program;
    return StartProcess(request);
}

QStringList QtPlatform::ProcessOutputTail(qint64 id, int maxLines) {
    const auto found = m_outputs.find(id);
    if (found == m_outputs.end() || maxLines <= 0)
        return {};
    QFile file(found->second->fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The end of the output is enough for the last lines, however much came before.
    constexpr qint64 TailBytes = 64 * 1024;
    const bool cut = file.size() > TailBytes;
    if (cut)
        file.seek(file.size() - TailBytes);
    QByteArray bytes = file.readAll();
    if (cut) {
        const qsizetype firstEnd = bytes.indexOf('\n');
        bytes = firstEnd < 0 ? QByteArray() : bytes.mid(firstEnd + 1);
    }
    // Programs write UTF-8 or a single-byte code page; what is not UTF-8 is read as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        QString shown = line;
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        if (!shown.trimmed().isEmpty())
            lines << shown;
    }
    if (lines.size() > maxLines)
        lines = lines.mid(lines.size() - maxLines);
    return lines;
}

bool QtPlatform::IsProcessRunning(qint64 id) {
    if (id <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (handle == nullptr)
        return false;
    const bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
#else
    if (::kill(static_cast<pid_t>(id), 0) != 0 && errno != EPERM)
        return false;
    // A finished process that nobody has reaped yet is not running.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close >= 0 && close + 2 < line.size() && line[close + 2] == 'Z')
            return false;
    }
    return true;
#endif
}

bool QtPlatform::PlaySample(const QString& file, SampleFailure unplayable) {
    if (!QFileInfo(file).isFile())
        return false;
    // The playback library is loaded at the first play; without it nothing can be played.
    if (!m_player) {
        if (m_playbackLibrary.isEmpty())
            m_playbackLibrary = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                QLatin1String(PlaybackLibraryName);
        m_player = LoadSamplePlayer(m_playbackLibrary);
        if (!m_player)
            return false;
    }
    // A new sample replaces the one that is playing. The player reads and plays the file on
    // its own thread, and reports from the event loop a play that gave no sound, whatever the
    // reason: the message is the same for a bad file and for a system without audio output.
    m_player->Play(QFileInfo(file).absoluteFilePath(),
                   [unplayable = std::move(unplayable)](PlayFailure) {
                       if (unplayable)
                           unplayable();
                   });
    return true;
}

void QtPlatform::StopSample() {
    if (m_player)
        m_player->Stop();
}

void QtPlatform::ClipboardClear() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

void QtPlatform::ClipboardSetText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

std::vector<ScreenGeometry> QtPlatform::Screens() {
    std::vector<ScreenGeometry> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.push_back({primary->geometry(), primary->availableGeometry()});
        // The screens of the primary's desktop: the ones a window can be moved to.
        for (const QScreen* screen : primary->virtualSiblings())
            if (screen != primary)
                screens.push_back({screen->geometry(), screen->availableGeometry()});
    }
    if (screens.empty())
        screens.push_back({QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)});
    return screens;
}

void QtPlatform::SetBusyCursor(bool busy) {
    // The pointer is a state, not a stack: repeated calls change nothing.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

int QtPlatform::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

} // namespace bruitel
