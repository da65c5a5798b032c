#pragma once

// A main window loaded on a generated level-editor workspace (current WAD "CASTLE", letter
// "ca"), for the tests of the letter, replacement and search commands.

#include "app/FmSFX.h"

#include "FixtureBuilder.h"
#include "qt/FakePlatform.h"
#include "widgets/Text1252.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace bruitel::lettertest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line in the program's own layout with the given text after the values.
inline std::string PlainLine(const std::string& name, const std::string& tail) {
    return name + ":\t\t\ts1\t\t\t\tVOL10\t\t\t\tRAD10\t" + tail;
}

class LetterWindow : public ::testing::Test {
protected:
    // Builds the workspace (no sample files) and loads the main window on it; `beforeLoad`
    // may change the files first.
    void load(testing::FixtureOptions options = {}, const std::function<void()>& beforeLoad = {}) {
        ASSERT_TRUE(temp.ok());
        options.ParameterFile = testing::ParameterFileForm::Full;
        options.WriteSamples = false;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        if (beforeLoad)
            beforeLoad();
        form.emplace(platform, report.ProgramFolder);
        ASSERT_TRUE(form->Form_Load());
        ASSERT_TRUE(platform.messages.empty());
        ASSERT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    }

    // Replaces the whole table by these lines (installed lines alike), rebuilds the entries
    // and the marks and shows sound 0.
    void useTable(const std::vector<std::string>& lines) {
        SoundTableModel& model = form->Model;
        model.LiText = lines;
        model.LiOrig = lines;
        model.SoundList.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int id = static_cast<int>(i);
            model.SoundList.push_back(
                {SoundListEntry(id, lines[i], IsEmptySound(model, id)), false});
        }
        form->syncSoundList();
        form->RefreshLetterMarks(-1);
        form->setSoundIndex(0);
    }
    // A table of plain sounds "SOUND_<id>" without tags.
    static std::vector<std::string> plainTable(int count = 370) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back("SOUND_" + std::to_string(i) + ":\t\ts" + std::to_string(i) +
                            "\t\t\t\tVOL10\t");
        return lines;
    }

    // Gives sound `id` this line and refreshes its mark.
    void setLine(int id, const std::string& text) {
        form->Model.LiText[static_cast<std::size_t>(id)] = text;
        form->RefreshLetterMarks(id);
    }
    // The same, and shows the sound.
    void showLine(int id, const std::string& text) {
        setLine(id, text);
        form->setSoundIndex(id);
    }
    const std::string& line(int id) const {
        return form->Model.LiText[static_cast<std::size_t>(id)];
    }
    bool ticked(int id) const { return form->LiSFX->item(id)->checkState() == Qt::Checked; }
    bool marked(int id) const {
        return form->LiSFX->item(id)->text().endsWith(QStringLiteral("    :[OK]"));
    }
    QStringList wadRows() const {
        QStringList rows;
        for (int r = 0; r < form->LiWAD->count(); ++r)
            rows << form->LiWAD->item(r)->text();
        return rows;
    }
    int rowOf(const QString& prefix) const {
        for (int r = 0; r < form->LiWAD->count(); ++r)
            if (form->LiWAD->item(r)->text().startsWith(prefix))
                return r;
        return -1;
    }

    FakePlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    std::optional<FmSFX> form;
};

} // namespace bruitel::lettertest
