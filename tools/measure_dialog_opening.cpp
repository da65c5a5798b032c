// Times the first opening of one of the main window's dialogs, in a process of its own
// (tools/measure-dialog-opening.sh runs it in turn with the others under its own Xvfb): loads
// the main window on a program folder through the program's wiring, shows it and lets it settle,
// then clicks the dialog's command and times until the dialog's first paint is done and flushed
// to the display. The yardstick
// ("labels") is a plain dialog of the export's size with 40 labels, opened the same way.
// Prints the time in milliseconds.
//
//   measure_dialog_opening PROGRAM_FOLDER export|help|references|samples|labels

#include "app/FmSFX.h"
#include "app/Wiring.h"
#include "platform/QtPlatform.h"
#include "widgets/FolderText.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The real platform, but a modal dialog closes itself once its first paint is done, and the
// time from the click to then is kept. The first paint is done, flushed to the display
// included, when after the dialog's first paint event anything else than a paint event of the
// dialog's own widgets comes.
class TimingPlatform : public bruitel::QtPlatform {
public:
    int ExecDialog(QDialog& dialog) override {
        m_dialog = &dialog;
        qApp->installEventFilter(&m_firstPaint);
        const int result = QtPlatform::ExecDialog(dialog);
        qApp->removeEventFilter(&m_firstPaint);
        m_dialog = nullptr;
        return result;
    }

    QElapsedTimer Clock;
    std::optional<double> Milliseconds;

private:
    class FirstPaint : public QObject {
    public:
        explicit FirstPaint(TimingPlatform& platform) : m_platform(platform) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            QDialog* dialog = m_platform.m_dialog;
            if (dialog == nullptr || m_platform.Milliseconds)
                return false;
            auto* widget = qobject_cast<QWidget*>(watched);
            const bool dialogPaint = event->type() == QEvent::Paint && widget != nullptr &&
                                     (widget == dialog || dialog->isAncestorOf(widget));
            if (dialogPaint) {
                m_painting = true;
            } else if (m_painting) {
                m_platform.Milliseconds =
                    static_cast<double>(m_platform.Clock.nsecsElapsed()) / 1e6;
                dialog->reject(); // at once: no later paint is counted
            }
            return false;
        }

    private:
        TimingPlatform& m_platform;
        bool m_painting = false;
    };
    QDialog* m_dialog = nullptr;
    FirstPaint m_firstPaint{*this};
};

// The yardstick: a dialog of the export's size and frame with 40 labels, run as the main window
// runs its dialogs.
void OpenLabels(bruitel::FmSFX& form) {
    QDialog dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setFixedSize(1000, 600);
    for (int i = 0; i < 40; ++i) {
        auto* label = new QLabel(QStringLiteral("Label number %1").arg(i), &dialog);
        label->setGeometry(12 + (i % 4) * 240, 12 + (i / 4) * 56, 220, 20);
    }
    form.RunModal(dialog);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: measure_dialog_opening PROGRAM_FOLDER "
                             "export|help|references|samples|labels\n");
        return 2;
    }
    TimingPlatform platform;
    bruitel::FmSFX form(platform, bruitel::PathFromText(QString::fromLocal8Bit(argv[1])));
    bruitel::WireProgram(form);
    if (!form.Form_Load())
        return 1;
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QTest::qWait(200); // the main window painted and idle

    const char* which = argv[2];
    QPushButton* command = std::strcmp(which, "export") == 0       ? form.CdExport
                           : std::strcmp(which, "help") == 0       ? form.CdHlp
                           : std::strcmp(which, "references") == 0 ? form.CdRefW
                           : std::strcmp(which, "samples") == 0    ? form.CdChSamp
                                                                   : nullptr;
    // The yardstick opens from a button of its own, as the dialogs do.
    QPushButton labels;
    QObject::connect(&labels, &QPushButton::clicked, &form, [&form] { OpenLabels(form); });
    if (command == nullptr && std::strcmp(which, "labels") == 0)
        command = &labels;
    if (command == nullptr) {
        std::fprintf(stderr, "measure_dialog_opening: no dialog named %s\n", which);
        return 2;
    }
    platform.Clock.start();
    command->click();
    if (!platform.Milliseconds) {
        std::fprintf(stderr, "measure_dialog_opening: %s was not painted\n", which);
        return 1;
    }
    std::printf("%.3f\n", *platform.Milliseconds);
    form.UnloadObjectPicker();
    return 0;
}
