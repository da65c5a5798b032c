// The samples check command and the generation's road to the samples check, through the
// program's own wiring.

#include "EditWindowFixture.h"

#include "app/Wiring.h"
#include "tools/FmCheck.h"

#include <QListWidget>
#include <QPushButton>

namespace bruitel::edittest {
namespace {

class ToolsCommands : public EditWindow {
protected:
    void SetUp() override {
        loadWithoutSamples();
        WireProgram(*form);
    }
};

TEST_F(ToolsCommands, SamplesCheckCommandOpensTheCheckDimmed) {
    platform.onDialog([this](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FmCheck"));
        EXPECT_FALSE(form->CdStop->isEnabled()); // the header is dimmed
        auto& check = dynamic_cast<FmCheck&>(dialog);
        EXPECT_EQ(check.CheckDir, samples / "");
        check.CdStop->click();
        return check.result();
    });
    form->CdSmpCheck->click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmCheck"}));
    EXPECT_TRUE(form->CdStop->isEnabled());
}

TEST_F(ToolsCommands, AGenerationWithAWrongSampleOpensTheCheck) {
    // The first line that the generation tests for the current letter, and its first sample.
    std::string sample;
    for (const std::string& l : form->Model.LiText) {
        const auto names = SampleNameList(ParseSoundLine(l));
        if ((l.find("#ca") != std::string::npos || l.find("#g") != std::string::npos) &&
            !names.empty()) {
            sample = names.front();
            break;
        }
    }
    ASSERT_FALSE(sample.empty());
    fs::create_directories(samples);
    WriteBytes(samples / (sample + ".wav"), "too short");

    platform.expectMessage(MessageAnswer::Ok); // the confirmation
    platform.expectMessage(MessageAnswer::Ok); // the wrong format
    platform.onDialog([this](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FmCheck"));
        EXPECT_TRUE(form->CdStop->isEnabled()); // not dimmed
        auto& check = dynamic_cast<FmCheck&>(dialog);
        check.CdLook_Click();
        check.ImPlus_Click();
        EXPECT_GE(check.LiCheck->count(), 1);
        check.CdStop_Click();
        return check.result();
    });
    form->CdCopy_Click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmCheck"}));
    EXPECT_TRUE(platform.processes.empty());
    EXPECT_FALSE(platform.busyCursor);
}

} // namespace
} // namespace bruitel::edittest
