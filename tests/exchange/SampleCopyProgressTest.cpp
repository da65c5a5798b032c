// The progress line of the export's and the import's copy of samples.

#include "exchange/ExchangeLists.h"

#include "qt/PaintRecorder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace bruitel {
namespace {

struct ProgressCase {
    const char* what;
    bool french;
    const char* first;
    const char* last;
};

class SampleCopyProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// The first file is painted at once; the last one is what the label shows and paints once the
// event loop runs again.
TEST_P(SampleCopyProgressTest, ShowsEachFileAndPaintsTheLast) {
    const ProgressCase& c = GetParam();
    QLabel info;
    info.resize(440, 20);
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    QCoreApplication::processEvents();
    auto* recorder = new PaintRecorder(info);

    const auto progress = SampleCopyProgress(info, c.french);
    progress("door.wav");
    ASSERT_FALSE(recorder->painted.isEmpty());
    EXPECT_EQ(recorder->painted.front(), QString::fromUtf8(c.first));
    progress("gate.wav");
    EXPECT_EQ(info.text(), QString::fromUtf8(c.last));
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder->painted.back(), QString::fromUtf8(c.last));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SampleCopyProgressTest,
    ::testing::Values(ProgressCase{"English", false, "Copying sample [door.wav]...",
                                   "Copying sample [gate.wav]..."},
                      ProgressCase{"French", true, "Copie du sample [door.wav] en cours...",
                                   "Copie du sample [gate.wav] en cours..."}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) {
        return std::string(info.param.what);
    });

} // namespace
} // namespace bruitel
