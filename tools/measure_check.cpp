// Times the samples check ("Check") through its window against the same check in the core, on
// folders of generated samples (tools/measure-check.sh runs it under its own Xvfb). The window's
// time runs from the click to the count painted at the end; the core's is the listing, the
// header test of each file and the row of each wrong one. One file in fifty is wrong.
//
//   measure_check [RUNS [FILES...]]      (defaults: 5 runs; 500, 5000 and 20000 files)

#include "WavWriter.h"
#include "app/FmSFX.h"
#include "common/WavCheck.h"
#include "platform/QtPlatform.h"
#include "soundtable/SamplesCheck.h"
#include "tools/FmCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bruitel;

namespace {

// A folder of `count` samples, one in fifty with a cut header.
fs::path MakeSamplesFolder(const fs::path& root, int count) {
    const fs::path folder = root / ("samples" + std::to_string(count));
    fs::create_directories(folder);
    const std::string good = testing::MakeWavBytes({});
    const std::string wrong = good.substr(0, 30);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sample%05d.wav", i);
        (void)testing::WriteBytesFile(folder / name, i % 50 == 49 ? wrong : good);
    }
    return folder;
}

double CoreCheckMs(const fs::path& folder, std::size_t& wrong) {
    QElapsedTimer t;
    t.start();
    std::vector<std::string> rows;
    for (const fs::path& name : ListWavFiles(folder)) {
        const WavCheck check = CheckWavFormat(folder / name);
        if (!check.ok())
            rows.push_back(AnomalyRow(name.string(), check, false));
    }
    wrong = rows.size();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double WindowCheckMs(FmSFX& main, const fs::path& folder, int& wrong) {
    FmCheck check(main.Link);
    check.CheckDir = folder / "";
    check.show();
    (void)QTest::qWaitForWindowExposed(&check);
    check.ImPlus_Click(); // expanded, nothing armed: the check below runs at once
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    check.CdLook_Click();
    // Until the count is painted.
    QCoreApplication::processEvents();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    wrong = static_cast<int>(check.LiSamp.size());
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {500, 5000, 20000};

    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    const fs::path root = fs::path(temp.path().toStdString());
    QtPlatform platform;
    FmSFX main(platform, root);

    std::printf("%-8s %12s %12s %8s   (medians of %d runs, interleaved)\n", "files", "core ms",
                "window ms", "ratio", runs);
    for (const int count : counts) {
        const fs::path folder = MakeSamplesFolder(root, count);
        std::vector<double> core, window;
        std::size_t coreWrong = 0;
        int windowWrong = 0;
        CoreCheckMs(folder, coreWrong); // warm the file caches
        for (int run = 0; run < runs; ++run) {
            core.push_back(CoreCheckMs(folder, coreWrong));
            window.push_back(WindowCheckMs(main, folder, windowWrong));
        }
        if (static_cast<std::size_t>(windowWrong) != coreWrong)
            std::printf("the window found %d wrong files, the core %zu\n", windowWrong, coreWrong);
        const double c = Median(core);
        const double w = Median(window);
        std::printf("%-8d %12.1f %12.1f %8.2f\n", count, c, w, w / c);
        std::fflush(stdout);
        fs::remove_all(folder);
    }
    return 0;
}
