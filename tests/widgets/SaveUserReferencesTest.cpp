// Bruitel.paw written from a window, or the failure shown.

#include "widgets/ModelMessage.h"

#include "TempFolder.h"
#include "qt/FakePlatform.h"
#include "soundtable/FileSystem.h"
#include "widgets/FolderText.h"

#include <gtest/gtest.h>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Returns "(unreadable)" when the read fails, so a missing file shows up as a plain mismatch in
// the comparison.
std::string ReadText(const fs::path& file) {
    const Result<std::string> read = ReadWholeFile(file);
    return read.ok() ? read.value() : "(unreadable)";
}

class SaveUserReferencesTest : public ::testing::Test {
protected:
    // Clears the write fault after every test, so a failing one cannot leave Bruitel.paw
    // unwritable for the next.
    void TearDown() override { SetWriteFaultForTesting(nullptr); }

    TempFolder folder;
    FakePlatform platform;
};

TEST_F(SaveUserReferencesTest, WritesTheFileAndSaysNothing) {
    ASSERT_TRUE(folder.ok());
    // On success the call returns true, writes the text as given and shows no message.
    EXPECT_TRUE(SaveUserReferences(platform, DisplayLanguage::English, folder.path(), "new",
                                   {"Reference", "Référence"}));
    EXPECT_EQ(ReadText(folder.path() / "Bruitel.paw"), "new");
    EXPECT_TRUE(platform.messages.empty());
}

// A failed write names the file and the reason under the caller's title, in the user's
// language, and leaves the old file whole; without a program folder nothing is written.
TEST_F(SaveUserReferencesTest, AFailureIsShownWithTheFileAndTheReason) {
    ASSERT_TRUE(folder.ok());
    const fs::path paw = folder.write("Bruitel.paw", "old");
    // Only writes to a file named Bruitel.paw fail; the Ok answer is queued for the critical box
    // the failure raises.
    SetWriteFaultForTesting([](const fs::path& file) { return file.filename() == "Bruitel.paw"; });
    platform.expectMessage(MessageAnswer::Ok);
    EXPECT_FALSE(SaveUserReferences(platform, DisplayLanguage::French, folder.path(), "new",
                                    {"Replace", "Remplacer"}));
    // The failed save leaves the previous content in place.
    EXPECT_EQ(ReadText(paw), "old");
    const FakePlatform::Message& failed = platform.lastMessage();
    const QString prefix =
        QStringLiteral("Les références WAD n'ont pas pu être enregistrées dans le fichier\n%1\n");
    EXPECT_TRUE(failed.text.startsWith(prefix.arg(PathText(paw)))) << failed.text.toStdString();
    EXPECT_GT(failed.text.size(), prefix.arg(PathText(paw)).size()); // the reason follows
    EXPECT_EQ(failed.title, QStringLiteral("Remplacer"));
    EXPECT_EQ(failed.icon, MessageIcon::Critical);

    SetWriteFaultForTesting(nullptr);
    // With an empty program folder the message names Bruitel.paw alone; this records whether one
    // already stands in the working folder, so the last check shows nothing was written there.
    const bool inWorkingFolder = fs::exists("Bruitel.paw");
    platform.expectMessage(MessageAnswer::Ok);
    EXPECT_FALSE(SaveUserReferences(platform, DisplayLanguage::English, {}, "new",
                                    {"Reference", "Référence"}));
    // The reason here is the fixed text for a missing folder, in English as asked.
    EXPECT_EQ(platform.lastMessage().text,
              QStringLiteral("The WAD references could not be saved to the file\n"
                             "Bruitel.paw\nno program folder"));
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Reference"));
    EXPECT_EQ(fs::exists("Bruitel.paw"), inWorkingFolder);
}

} // namespace
} // namespace bruitel
