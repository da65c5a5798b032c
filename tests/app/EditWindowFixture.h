#pragma once

// A main window loaded on a generated level-editor workspace, for the tests of the apply,
// sample, value and generation commands.

#include "app/FmSFX.h"

#include "FixtureBuilder.h"
#include "WavWriter.h"
#include "qt/FakePlatform.h"
#include "soundtable/FileSystem.h"

#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace bruitel::edittest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// A folder as the messages name it: the system's path with a closing separator.
inline QString MessageFolder(const fs::path& folder) {
    return QDir::toNativeSeparators(QString::fromStdString(folder.string())) + QDir::separator();
}

// The scripted platform, which can hand process starts to a real platform so that a test runs a
// real stand-in for the level editor's tool.
class EditPlatform : public FakePlatform {
public:
    Platform* realProcesses = nullptr; // unset: processes are scripted as usual
    std::vector<qint64> startedIds;    // ids of the processes really started

    ProcessStart StartProcess(const ProcessRequest& request) override {
        if (!realProcesses)
            return FakePlatform::StartProcess(request);
        processes.push_back(request);
        const ProcessStart started = realProcesses->StartProcess(request);
        if (started.started)
            startedIds.push_back(started.id);
        return started;
    }
    bool IsProcessRunning(qint64 id) override {
        return realProcesses ? realProcesses->IsProcessRunning(id)
                             : FakePlatform::IsProcessRunning(id);
    }
    QStringList ProcessOutputTail(qint64 id, int maxLines) override {
        return realProcesses ? realProcesses->ProcessOutputTail(id, maxLines)
                             : FakePlatform::ProcessOutputTail(id, maxLines);
    }
};

class EditWindow : public ::testing::Test {
protected:
    // Builds the workspace (no sample files unless asked) and loads the main window on it.
    void load(testing::FixtureOptions options = {}) {
        ASSERT_TRUE(temp.ok());
        options.ParameterFile = testing::ParameterFileForm::Full;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        form.emplace(platform, report.ProgramFolder);
        ASSERT_TRUE(form->Form_Load());
        ASSERT_TRUE(platform.messages.empty());
        soundTable = form->AppFolders.SoundTableFolder();
        samples = form->AppFolders.SamplesFolder();
        changes = form->AppFolders.WadChangesFolder();
    }
    void loadWithoutSamples() {
        testing::FixtureOptions options;
        options.WriteSamples = false;
        load(options);
    }

    // Gives sound `id` this line (installed line unchanged) and shows it.
    void showLine(int id, const std::string& line) {
        form->Model.LiText[static_cast<std::size_t>(id)] = line;
        form->setSoundIndex(id);
    }
    void writeWav(const std::string& fileName, testing::WavFormat format = {}) {
        ASSERT_TRUE(testing::WriteWavFile(samples / fileName, format).ok()) << fileName;
    }
    QStringList sampleRows() const {
        QStringList rows;
        for (int i = 0; i < form->LiSamp->count(); ++i)
            rows << form->LiSamp->item(i)->text();
        return rows;
    }
    const std::string& line(int id) const {
        return form->Model.LiText[static_cast<std::size_t>(id)];
    }

    EditPlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    std::optional<FmSFX> form;
    fs::path soundTable, samples, changes;
};

} // namespace bruitel::edittest
