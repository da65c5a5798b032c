// The main window as it first shows, compared pixel by pixel with stored pictures of it: the
// start-up may change how it gets there, never what the user sees.

#include "app/FmSFX.h"
#include "widgets/DialogParts.h"

#include "FixtureBuilder.h"
#include "qt/FakePlatform.h"
#include "soundtable/Folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing::FixtureBuilder;
using testing::FixtureOptions;
using testing::FixtureReport;
using testing::ParameterFileForm;
using testing::TempFolder;

struct LookCase {
    const char* name;
    // Items 3 to 16 of Bruitel.par (letter, WAD, language, CkEmpty, Notepad mode, CkLoadSAM,
    // then the eight display flags); empty: the two-item file of a first start.
    std::vector<std::string> items;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

// The pixels of `actual` that differ from `expected` (every pixel when the sizes differ).
long long DifferingPixels(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return static_cast<long long>(
            std::max(actual.width() * actual.height(), expected.width() * expected.height()));
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowE = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += rowA[x] != rowE[x];
    }
    return differing;
}

class StartupLook : public ::testing::TestWithParam<LookCase> {};

// The stored pictures are those of the window as the start-up first shows it. When the look
// changes on purpose, run this test with BRUITEL_WRITE_LOOKS set to tests/app/looks (the full
// path) to write them anew, and look at them before committing.
TEST_P(StartupLook, FirstShownWindowLooksAsStored) {
    const LookCase& c = GetParam();
    // The pictures hold text drawn in the fonts a Debian machine with the program's packages
    // gives (DejaVu Sans, and Liberation Mono for the fixed-pitch lists); other fonts draw other
    // pixels, which says nothing of the start-up.
    const QString sans = QFontInfo(QApplication::font()).family();
    const QString fixed = QFontInfo(FixedFont()).family();
    if (sans != QStringLiteral("DejaVu Sans") || fixed != QStringLiteral("Liberation Mono"))
        GTEST_SKIP() << "the stored pictures were drawn in DejaVu Sans and Liberation Mono; this "
                        "machine gives "
                     << sans.toStdString() << " and " << fixed.toStdString();
    TempFolder temp;
    ASSERT_TRUE(temp.ok());
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::FirstStart;
    options.WriteSamples = false;
    auto built = FixtureBuilder(options).BuildIn(temp.path());
    ASSERT_TRUE(built.ok()) << built.error();
    const FixtureReport report = std::move(built).value();
    if (!c.items.empty()) {
        std::string content = "\"" + DriveOfFolder(report.LevelEditorFolderText) + "\"\r\n\"" +
                              report.LevelEditorFolderText + "\"\r\n";
        for (const std::string& item : c.items)
            content += item + "\r\n";
        std::ofstream(report.ProgramFolder / "Bruitel.par", std::ios::binary) << content;
    }

    FakePlatform platform;
    FmSFX form(platform, report.ProgramFolder);
    ASSERT_TRUE(form.Form_Load());
    // What the event loop does before the first paint: posted layouts and the showing.
    QCoreApplication::processEvents();
    const QImage shown = form.grab().toImage();

    const QString file = QStringLiteral("%1.png").arg(QLatin1String(c.name));
    if (const QString target = qEnvironmentVariable("BRUITEL_WRITE_LOOKS"); !target.isEmpty()) {
        ASSERT_TRUE(shown.save(QDir(target).filePath(file)));
    }
    const QImage stored(QDir(QStringLiteral(BRUITEL_LOOKS_DIR)).filePath(file));
    ASSERT_FALSE(stored.isNull()) << "no stored picture " << file.toStdString();
    const long long differing = DifferingPixels(shown, stored);
    if (differing != 0) {
        const QString kept = QDir(QDir::tempPath()).filePath(QStringLiteral("shown-") + file);
        shown.save(kept);
        ADD_FAILURE() << differing << " pixels differ from the stored picture "
                      << file.toStdString() << " (" << shown.width() << "x" << shown.height()
                      << " shown, " << stored.width() << "x" << stored.height()
                      << " stored); the window as "
                      << "shown is in " << kept.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupLook,
    ::testing::Values(
        // Display flags: WadFunctions, PgmFunctions, Modifications, EditFunctions, Wads,
        // LettersObjects, Samples, LineInSoundsTxt.
        LookCase{"FirstStartCompact", {}},
        LookCase{"EverythingShownTall",
                 {"\"ca\"", "\"CASTLE\"", "\"E\"", "\"N\"", "\"MAX\"", "\"N\"", "\"O\"", "\"O\"",
                  "\"O\"", "\"O\"", "\"O\"", "\"O\"", "\"O\"", "\"O\""}},
        LookCase{"FrenchPanelsCompact",
                 {"\"dr\"", "\"DESERT\"", "\"F\"", "\"O\"", "\"NOR\"", "\"O\"", "\"N\"", "\"O\"",
                  "\"N\"", "\"O\"", "\"O\"", "\"N\"", "\"O\"", "\"N\""}},
        LookCase{"NoSavedWadBlinksTall",
                 {"\"zz\"", "\"NOWAD\"", "\"E\"", "\"N\"", "\"MAX\"", "\"N\"", "\"O\"", "\"N\"",
                  "\"O\"", "\"N\"", "\"N\"", "\"O\"", "\"N\"", "\"O\""}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bruitel
