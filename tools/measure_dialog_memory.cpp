// Measures what opening the main window's dialogs keeps in memory (tools/measure-dialog-memory.sh
// runs it on a demo workspace, offscreen). Loads the main window on a program folder through the
// program's own wiring, then opens and closes its dialogs through the main window's commands,
// which make each one with its real factory, in a fixed mixed order. Each dialog is shown and
// painted as exec() shows it, then closed as a user's Close or Esc would close it. After every
// hundred openings it prints the heap in use (mallinfo2's uordblks, steadier than the resident
// size), the widgets alive and the objects under the application and the main window.
//
//   measure_dialog_memory PROGRAM_FOLDER [OPENINGS] [--keep]     (default 600 openings)
//
// With --keep it ends at once after the openings, freeing nothing, so that under a heap
// profiler what is left is what was alive then: two runs (200 and 600 openings) compared with
// `heaptrack_print -f ht600.zst -d ht200.zst --print-leaks 1` show what the openings between
// kept, and where it was allocated.

#include "app/FmSFX.h"
#include "app/Wiring.h"
#include "platform/QtPlatform.h"
#include "widgets/FolderText.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using bruitel::FileDialogRequest;
using bruitel::MessageAnswer;
using bruitel::MessageButtons;
using bruitel::MessageIcon;

// The real platform, but for what would wait on a user: messages get their safe answer, file and
// colour choices are cancelled, and a modal dialog closes itself once shown and painted.
class ClosingPlatform : public bruitel::QtPlatform {
public:
    MessageAnswer ShowMessage(const QString& text, const QString&, MessageIcon,
                              MessageButtons buttons) override {
        ++Messages;
        if (Messages <= 3)
            std::fprintf(stderr, "message: %s\n", qPrintable(text.left(120)));
        return buttons == MessageButtons::Ok      ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
    std::optional<QString> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    QColor ChooseColor(const QColor& initial) override { return initial; }
    int ExecDialog(QDialog& dialog) override {
        ++Shown[dialog.objectName()];
        // Two turns of the dialog's own event loop (shown, laid out, painted), then closed.
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
        });
        return QtPlatform::ExecDialog(dialog);
    }

    int Messages = 0;
    std::map<QString, int> Shown; // openings by the dialog's name
};

long long HeapInUse() {
#if defined(__GLIBC__)
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return -1;
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool keepAtEnd = argc > 1 && std::strcmp(argv[argc - 1], "--keep") == 0;
    if (keepAtEnd)
        --argc;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: measure_dialog_memory PROGRAM_FOLDER [OPENINGS] [--keep]\n");
        return 2;
    }
    const int openings = argc == 3 ? std::atoi(argv[2]) : 600;
    ClosingPlatform platform;
    bruitel::FmSFX form(platform, bruitel::PathFromText(QString::fromLocal8Bit(argv[1])));
    bruitel::WireProgram(form);
    if (!form.Form_Load()) {
        std::fprintf(stderr, "measure_dialog_memory: the main window could not be loaded\n");
        return 1;
    }
    QCoreApplication::processEvents();

    // Each dialog as the program opens it: by its command, which makes it with its factory
    // (the viewer of Sounds.txt opens while changes are not applied), or, for the list of a SAM's
    // unknown samples that a SAM load opens, by its factory and the main window's RunModal.
    const auto command = [&form](QPushButton* button, bool pending = false) {
        return [&form, button, pending] {
            form.Model.ModificationsPending = pending;
            button->click();
            form.Model.ModificationsPending = false;
        };
    };
    const std::vector<std::function<void()>> dialogs = {
        command(form.CdChSamp),
        command(form.CdExport),
        command(form.CdHlp),
        command(form.CdRefW),
        command(form.CdViewWAD),
        command(form.CdImport),
        command(form.CdSmpCheck),
        command(form.CdParam),
        command(form.CdStats),
        command(form.CdEdit, true),
        [&form] {
            if (const std::unique_ptr<QDialog> list = form.Dialogs.SplInc(form.Link))
                form.RunModal(*list);
        },
    };
    // A mixed order: a step prime to the count walks every dialog, from a new start each round.
    const auto open = [&dialogs](int i) {
        const auto n = static_cast<int>(dialogs.size());
        dialogs[static_cast<std::size_t>((i * 7 + i / n) % n)]();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };

    const auto report = [&](int done) {
        std::printf("%5d openings: heap in use %9lld B, widgets %5lld, objects under the "
                    "application %4lld, under the main window %5lld\n",
                    done, HeapInUse(), static_cast<long long>(QApplication::allWidgets().size()),
                    static_cast<long long>(app.findChildren<QObject*>().size()),
                    static_cast<long long>(form.findChildren<QObject*>().size()));
        std::fflush(stdout);
    };
    report(0);
    for (int i = 0; i < openings; ++i) {
        open(i);
        if ((i + 1) % 100 == 0)
            report(i + 1);
    }
    std::fprintf(stderr, "dialogs shown:");
    for (const auto& [name, count] : platform.Shown)
        std::fprintf(stderr, " %s %d,", qPrintable(name), count);
    std::fprintf(stderr, " messages %d\n", platform.Messages);
    // Ended here, nothing is freed: a heap profiler's "leaked" is then what the openings left.
    if (keepAtEnd)
        std::_Exit(0);
    form.UnloadObjectPicker();
    return 0;
}
