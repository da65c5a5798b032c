/*
 * Tests the WAD references of the sound table model. Covered are the row text shown for each
 * reference, the cleaning of letter input and of chosen WAD file names, the ordered rules of
 * ValidateReference against the model and the WAD files in a folder, and the two-language refusal
 * and question messages. AddReference, ModifyReference and DeleteReference keep LiMap, LiLett and
 * CbWAD (one entry per reference) and CbTWad (user WAD names only) in step. They also rewrite the
 * #letter tags in the LiText lines and log letter changes and deletes in UnappliedReferenceEdits.
 * ModelWith builds each model with the built-in references first, which the edits refuse to touch.
 */
#include "soundtable/References.h"

#include "TempFolder.h"
#include "soundtable/DataFiles.h"
#include "soundtable/SoundLine.h"
#include "soundtable/SoundTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

using testing_support::TempFolder;

// 42 built-in references ("LEVEL01".."LEVEL42" with letters "B01".."B42", but "Bx" for LEVEL04
// and "W01" for LEVEL06), then the user references given.
SoundTableModel ModelWith(const std::vector<WadReference>& user) {
    // User references start at index BuiltInReferenceCount, 42, which is the index the edit tests
    // use for the first user reference.
    SoundTableModel model;
    for (std::size_t i = 0; i < BuiltInReferenceCount; ++i) {
        // A zero is added below ten, so i = 0 gives "01" and i = 9 gives "10".
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        model.CbWAD.push_back("Original level " + number);
        model.LiLett.push_back(i == 5 ? "W01" : i == 3 ? "Bx" : "B" + number);
        model.LiMap.push_back("LEVEL" + number);
    }
    // Only user references go into CbTWad, so it stays empty when none are given.
    for (const WadReference& r : user) {
        model.CbWAD.push_back(r.Title);
        model.LiLett.push_back(r.Letter);
        model.LiMap.push_back(r.WadName);
        model.CbTWad.push_back(r.WadName);
    }
    return model;
}

// A line in the program's own layout with the given tags after the values.
std::string Line(const std::string& tags) {
    // The values are TAB-separated, and a TAB follows RAD05 before the tags. Line("") therefore
    // ends in that TAB, which the delete test strips off.
    return "DOOR:\t\t\tdoor1\t\t\t\tVOL50\t\tCH02\t\tRAD05\t" + tags;
}

// ---------------------------------------------------------------- rows and inputs

TEST(ReferenceRow, WadNameInTwentyFiveColumnsLetterInFourTitleWhole) {
    // The WAD name is padded to 25 columns and the letter to 4, so "CASTLE" is followed by 19
    // blanks and "ca" by 2.
    EXPECT_EQ(ReferenceRow("CASTLE", "ca", "Castle, part 2"),
              "CASTLE                   ca  Castle, part 2");
    EXPECT_EQ(ReferenceRow("LEVEL06", "W01", "Original"), "LEVEL06                  W01 Original");
    // The list shows 25 columns of a long WAD name; the lists keep it whole.
    const std::string longName = "A_VERY_LONG_WAD_NAME_OF_30_CH";
    const std::string longTitle(70, 't');
    // In the row, the 29-character name is cut at 25 columns, while the title is kept whole.
    EXPECT_EQ(ReferenceRow(longName, "lw", longTitle), longName.substr(0, 25) + "lw  " + longTitle);
    const SoundTableModel model = ModelWith({{longTitle, "lw", longName}});
    // 42 built-in references and one user reference give 43 rows, and ReferenceAt(42) gives back
    // the long name and title uncut.
    EXPECT_EQ(ReferenceRows(model).size(), 43u);
    EXPECT_EQ(ReferenceAt(model, 42), (WadReference{longTitle, "lw", longName}));
}

// One leading '#' is dropped, and then at most two characters are kept. "##ab" becomes "#ab" and
// then "#a", which the check refuses later. Blanks are not trimmed, so " abc" becomes " a".
TEST(ReferenceInputs, LetterBoxNormalisesOnLeaving) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"#ab", "ab"}, {"abc", "ab"}, {"##ab", "#a"}, {"#a", "a"},
        {"ab", "ab"},  {"a", "a"},    {"", ""},       {" abc", " a"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(NormaliseLetterInput(typed), kept) << typed;
}

// The base name is the part of the file name before its first ".wad", in any letter case, with
// either kind of path separator. It is empty when the file name has no ".wad" or nothing comes
// before it.
TEST(ReferenceInputs, WadBaseNameOfAChosenFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\trle\\graphics\\wads\\CASTLE.WAD", "CASTLE"},
        {"/home/me/trle/graphics/wads/temple.wad", "temple"},
        {"/wads/Mines.Wad", "Mines"},     // any letter case
        {"/wads/CITY.WAD.bak", "CITY"},   // up to the first ".wad"
        {"/my.wad/folder/level.txt", ""}, // no ".wad" in the file name
        {"/wads/.wad", ""},               // nothing before it
        {"/wads/A_VERY_LONG_WAD_NAME_OF_30_CH.WAD", "A_VERY_LONG_WAD_NAME_OF_30_CH"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(WadBaseName(path), name) << path;
}

// ---------------------------------------------------------------- the check

struct CheckCase {
    const char* what;
    // Add and Modify differ only in the selected WAD and letter. In Modify they name the reference
    // being edited, so keeping them is not a clash.
    ReferenceMode mode;
    WadReference inputs; // title, letter, WAD name
    std::string selectedWad, selectedLetter;
    ReferenceRefusal refusal;
    // Focus is the input to select after a refusal. It is checked only when the case expects one.
    ReferenceField focus = ReferenceField::WadName;
    // Other is the clashing reference's letter for a WAD-name clash, or its WAD name for a letter
    // clash. When it is empty it is not checked.
    std::string other = {};
};

class ValidateReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp ends the test before any case runs against a missing folder.
        ASSERT_TRUE(temp.ok());
        // CASTLE and NEWWAD have both files, OnlyWas and OnlySam have one, and Mixed.Was and
        // MIXED.SAM differ in case from each other and from the typed "mixed".
        for (const char* file : {"CASTLE.WAS", "CASTLE.SAM", "NEWWAD.was", "NEWWAD.sam",
                                 "OnlyWas.was", "Mixed.Was", "MIXED.SAM", "OnlySam.SAM"})
            temp.write(file, "x");
    }
    TempFolder temp;
    // One user reference, CASTLE with letter "ca", sits at index 42. It is the target of the clash
    // cases.
    SoundTableModel model = ModelWith({{"Castle, part 2", "ca", "CASTLE"}});
};

TEST_F(ValidateReferenceTest, RulesInOrderFirstFailureReported) {
    using R = ReferenceRefusal;
    using F = ReferenceField;
    const ReferenceMode A = ReferenceMode::Add;
    const ReferenceMode M = ReferenceMode::Modify;
    // The cases fix the order of the rules. First come the WAD name's shape, its characters and
    // the device names, then the .WAS file and then the .SAM file, then the letter's length, its
    // characters and a lower-case g, then the title, and last the WAD-name and letter clashes.
    // "files checked before the letter" refuses on NoWasFile although its letter is empty. Letters
    // compare with case, so "CA" is free and "G1" passes.
    const std::vector<CheckCase> cases = {
        {"valid new reference", A, {"New", "nw", "NEWWAD"}, "", "", R::None},
        {"empty WAD name", A, {"New", "nw", ""}, "", "", R::BadWadName},
        {"WAD name with a leading blank", A, {"New", "nw", " NEWWAD"}, "", "", R::BadWadName},
        {"quote in WAD name", A, {"New", "nw", "NEW\"WAD"}, "", "", R::WadNameCharacters},
        {"WAD name leaving its folder",
         A,
         {"New", "nw", "../NEWWAD"},
         "",
         "",
         R::WadNameCharacters},
        {"WAD named like a device", A, {"New", "nw", "CON"}, "", "", R::WadNameDevice},
        {"device name in small letters", A, {"New", "nw", "com1"}, "", "", R::WadNameDevice},
        {"device name with an extension", A, {"New", "nw", "nul.x"}, "", "", R::WadNameDevice},
        {"device name and a separator", A, {"New", "nw", "aux/x"}, "", "", R::WadNameCharacters},
        {"a longer name is no device", A, {"New", "nw", "CONSOLE"}, "", "", R::NoWasFile},
        {"no .WAS (and no .SAM)", A, {"New", "nw", "NOFILES"}, "", "", R::NoWasFile},
        {"no .WAS, a .SAM", A, {"New", "nw", "OnlySam"}, "", "", R::NoWasFile},
        {".WAS but no .SAM", A, {"New", "nw", "OnlyWas"}, "", "", R::NoSamFile},
        {"WAD files in another letter case", A, {"New", "nw", "mixed"}, "", "", R::None},
        {"files checked before the letter", A, {"New", "", "NOFILES"}, "", "", R::NoWasFile},
        {"empty letter", A, {"New", "", "NEWWAD"}, "", "", R::LetterLength, F::Letter},
        {"one character", A, {"New", "n", "NEWWAD"}, "", "", R::LetterLength, F::Letter},
        {"three characters", A, {"New", "nwx", "NEWWAD"}, "", "", R::LetterLength, F::Letter},
        {"leading blank", A, {"New", " n", "NEWWAD"}, "", "", R::LetterLength, F::Letter},
        {"\"#a\" left from \"##ab\"",
         A,
         {"New", "#a", "NEWWAD"},
         "",
         "",
         R::LetterCharacters,
         F::Letter},
        {"quote in letter", A, {"New", "n\"", "NEWWAD"}, "", "", R::LetterCharacters, F::Letter},
        {"trailing blank", A, {"New", "n ", "NEWWAD"}, "", "", R::LetterCharacters, F::Letter},
        {"TAB in letter", A, {"New", "n\t", "NEWWAD"}, "", "", R::LetterCharacters, F::Letter},
        {"lower-case g", A, {"New", "g1", "NEWWAD"}, "", "", R::LetterStartsWithG, F::Letter},
        {"upper-case G", A, {"New", "G1", "NEWWAD"}, "", "", R::None},
        {"empty title", A, {"", "nw", "NEWWAD"}, "", "", R::BadTitle, F::Title},
        {"title with a leading blank", A, {" New", "nw", "NEWWAD"}, "", "", R::BadTitle, F::Title},
        {"quote in title",
         A,
         {"The \"new\" one", "nw", "NEWWAD"},
         "",
         "",
         R::TitleCharacters,
         F::Title},
        {"TAB in title", A, {"New\tone", "nw", "NEWWAD"}, "", "", R::TitleCharacters, F::Title},
        {"TAB ending the title",
         A,
         {"New\t", "nw", "NEWWAD"},
         "",
         "",
         R::TitleCharacters,
         F::Title},
        {"line feed in title",
         A,
         {"New\none", "nw", "NEWWAD"},
         "",
         "",
         R::TitleCharacters,
         F::Title},
        {"control character in title",
         A,
         {"New\x01", "nw", "NEWWAD"},
         "",
         "",
         R::TitleCharacters,
         F::Title},
        {"DEL in title", A, {"New\x7f", "nw", "NEWWAD"}, "", "", R::TitleCharacters, F::Title},
        {"accented title", A, {"Ch\xe2teau", "nw", "NEWWAD"}, "", "", R::None},
        {"modify to a title with a TAB",
         M,
         {"Re\tnamed", "ca", "CASTLE"},
         "CASTLE",
         "ca",
         R::TitleCharacters,
         F::Title},
        {"comma in title", A, {"New, part 2", "nw", "NEWWAD"}, "", "", R::None},
        {"WAD name taken",
         A,
         {"New", "nw", "CASTLE"},
         "",
         "",
         R::WadNameAssigned,
         F::WadName,
         "ca"},
        {"letter of a user reference",
         A,
         {"New", "ca", "NEWWAD"},
         "",
         "",
         R::LetterAssigned,
         F::Letter,
         "CASTLE"},
        {"letter of a built-in reference",
         A,
         {"New", "Bx", "NEWWAD"},
         "",
         "",
         R::LetterAssigned,
         F::Letter,
         "LEVEL04"},
        {"case makes another letter", A, {"New", "CA", "NEWWAD"}, "", "", R::None},
        {"modify keeping WAD and letter", M, {"Renamed", "ca", "CASTLE"}, "CASTLE", "ca", R::None},
        {"modify to a taken WAD name",
         M,
         {"Renamed", "ca", "CASTLE"},
         "NEWWAD",
         "ca",
         R::WadNameAssigned,
         F::WadName,
         "ca"},
        {"modify to a taken letter",
         M,
         {"Renamed", "ca", "CASTLE"},
         "CASTLE",
         "cd",
         R::LetterAssigned,
         F::Letter,
         "CASTLE"},
        {"modify still checks the files",
         M,
         {"Renamed", "ca", "OnlyWas"},
         "OnlyWas",
         "ca",
         R::NoSamFile},
    };
    // Each case gets its own check against the same model and folder, so the cases do not affect
    // one another.
    for (const CheckCase& c : cases) {
        const ReferenceCheck check = ValidateReference(c.mode, c.inputs, c.selectedWad,
                                                       c.selectedLetter, model, temp.path());
        EXPECT_EQ(check.Refusal, c.refusal) << c.what;
        if (c.refusal != ReferenceRefusal::None) {
            EXPECT_EQ(check.Focus, c.focus) << c.what;
        }
        if (!c.other.empty()) {
            // A WAD-name clash reports the letter of the reference holding that name, while a
            // letter clash reports that reference's WAD name.
            const std::string& other = c.refusal == ReferenceRefusal::WadNameAssigned
                                           ? check.OtherLetter
                                           : check.OtherWadName;
            EXPECT_EQ(other, c.other) << c.what;
        }
    }
}

TEST(ReferenceRefusalMessage, TextsAndTitles) {
    const TwoLanguageText add{"Add Reference", "Ajouter la Référence"};
    const WadReference inputs{"New", "ca", "OnlyWas"};
    // The NoSamFile text joins the WAD name and ".SAM" and names the folder given. It takes the
    // caller's title with an exclamation icon.
    const MessageText sam =
        ReferenceRefusalMessage(ReferenceRefusal::NoSamFile, inputs, {}, "/trle/wads/", add);
    EXPECT_EQ(sam.Text.English, "No [OnlyWas.SAM] File\nin /trle/wads/");
    EXPECT_EQ(sam.Text.French, "Aucun Fichier [OnlyWas.SAM]\ndans /trle/wads/");
    EXPECT_EQ(sam.Title, add);
    EXPECT_EQ(sam.Icon, MessageIconKind::Exclamation);

    const MessageText letter =
        ReferenceRefusalMessage(ReferenceRefusal::LetterAssigned, inputs, "CASTLE", {}, add);
    EXPECT_EQ(letter.Text.English, "Letter #ca already assigned to [CASTLE]");
    EXPECT_EQ(letter.Text.French, "Lettre #ca déjà assignée à [CASTLE]");

    // A letter starting with g gets its own title instead of the caller's.
    const MessageText g =
        ReferenceRefusalMessage(ReferenceRefusal::LetterStartsWithG, inputs, {}, {}, add);
    EXPECT_EQ(g.Text.English, "Letter starting by [#g] not authorized");
    EXPECT_EQ(g.Title, (TwoLanguageText{"Letter", "Lettre"}));

    const MessageText device =
        ReferenceRefusalMessage(ReferenceRefusal::WadNameDevice, inputs, {}, {}, add);
    EXPECT_EQ(device.Text.English, "A WAD name cannot be the name of a Windows device (CON, PRN, "
                                   "AUX, NUL, COM1 to COM9, LPT1 to LPT9)");
    EXPECT_EQ(device.Text.French, "Un nom de WAD ne peut pas être le nom d'un périphérique Windows "
                                  "(CON, PRN, AUX, NUL, COM1 à COM9, LPT1 à LPT9)");
    EXPECT_EQ(device.Title, add);
    EXPECT_EQ(device.Icon, MessageIconKind::Exclamation);

    // The whole MessageText is compared with one built by Exclamation, so text, title and icon all
    // have to match.
    EXPECT_EQ(ReferenceRefusalMessage(ReferenceRefusal::TitleCharacters, inputs, {}, {}, add),
              Exclamation({"A title cannot contain a double quote or a TAB",
                           "Un titre ne peut pas contenir de guillemet ou de tabulation"},
                          add));

    const MessageText wad =
        ReferenceRefusalMessage(ReferenceRefusal::WadNameAssigned, inputs, "ab", {}, add);
    EXPECT_EQ(wad.Text.English, "Wad Name [OnlyWas] already assigned to [#ab");
    EXPECT_EQ(wad.Text.French, "Nom de WAD [OnlyWas] déjà assigné à [#ab]");
}

// ---------------------------------------------------------------- edits

TEST(ReferenceEdits, AddAppendsToTheFourListsAndChangesNoLine) {
    // The model already holds a "#nw" tag, so the test also shows that adding a reference leaves
    // every line unchanged.
    SoundTableModel model = ModelWith({{"Castle", "ca", "CASTLE"}});
    model.LiText = {Line("#nw")};
    AddReference(model, {"New, part 2", "nw", "NEWWAD"});
    EXPECT_EQ(model.LiMap.back(), "NEWWAD");
    EXPECT_EQ(model.LiLett.back(), "nw");
    EXPECT_EQ(model.CbWAD.back(), "New, part 2");
    EXPECT_EQ(model.CbTWad, (std::vector<std::string>{"CASTLE", "NEWWAD"}));
    EXPECT_EQ(model.LiText, (std::vector<std::string>{Line("#nw")}));
}

TEST(ReferenceEdits, ModifyReplacesTheFirstTagOfTheOldLetterInEveryLine) {
    SoundTableModel model = ModelWith({{"Castle", "ca", "CASTLE"}, {"Temple", "te", "TEMPLE"}});
    model.LiText = {Line("#ca #xy"), Line("#te"),  Line("#ca #te #ca"),
                    Line("#g #ca"),  Line("#cab"), Line("#cab #ca")};
    // Only the first whole "#ca" tag of each line is replaced. The returned indices are the
    // changed lines: 0, 2 (its second "#ca" stays), 3, and 5, where "#cab" is not a whole tag and
    // so the later "#ca" is replaced.
    const std::vector<std::size_t> changed =
        ModifyReference(model, 42, {"Castle, new", "cd", "CASTLE2"});
    EXPECT_EQ(changed, (std::vector<std::size_t>{0, 2, 3, 5}));
    // Whole tags only, as the delete: a longer tag beginning with the letter stays.
    EXPECT_EQ(model.LiText,
              (std::vector<std::string>{Line("#cd #xy"), Line("#te"), Line("#cd #te #ca"),
                                        Line("#g #cd"), Line("#cab"), Line("#cab #cd")}));
    EXPECT_EQ(ReferenceAt(model, 42), (WadReference{"Castle, new", "cd", "CASTLE2"}));
    // CbTWad follows the new WAD name in its own slot, before TEMPLE.
    EXPECT_EQ(model.CbTWad, (std::vector<std::string>{"CASTLE2", "TEMPLE"}));
}

TEST(ReferenceEdits, ModifyKeepingTheLetterChangesNoLineAndKeepsALongTitleWhole) {
    SoundTableModel model = ModelWith({{"Castle", "ca", "CASTLE"}});
    model.LiText = {Line("#ca")};
    const std::string longTitle(70, 'T');
    // Keeping the letter gives an empty list of changed lines, even though the title and the lines
    // are checked.
    EXPECT_TRUE(ModifyReference(model, 42, {longTitle, "ca", "CASTLE"}).empty());
    EXPECT_EQ(model.LiText, (std::vector<std::string>{Line("#ca")}));
    // A later change of the letter alone takes the title from the lists, whole.
    ModifyReference(model, 42, {ReferenceAt(model, 42).Title, "cb", "CASTLE"});
    // The 70-character title is stored uncut in CbWAD, unlike the 25-column row.
    EXPECT_EQ(model.CbWAD[42], longTitle);
}

TEST(ReferenceEdits, DeleteRemovesTheTagWithTheSeparatorBeforeIt) {
    SoundTableModel model = ModelWith({{"Castle", "ab", "CASTLE"}, {"Temple", "xy", "TEMPLE"}});
    model.LiText = {Line("#ab #xy"), Line("#xy"), Line("#ab #xy #ab"), Line("")};
    // Index 43 is the second user reference, "xy". Each line carrying "#xy" loses it, and "#ab #xy
    // #ab" becomes "#ab #ab".
    std::vector<std::size_t> changed = DeleteReference(model, 43); // xy
    EXPECT_EQ(changed, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(model.LiText[0], Line("#ab"));
    EXPECT_EQ(model.LiText[2], Line("#ab #ab"));
    EXPECT_EQ(model.LiMap.size(), 43u);
    EXPECT_EQ(model.CbTWad, (std::vector<std::string>{"CASTLE"}));

    changed = DeleteReference(model, 42); // ab: the first tag of each line, after the TAB
    EXPECT_EQ(changed, (std::vector<std::size_t>{0, 2}));
    const std::string values = Line("");
    // The head drops the TAB that Line("") ends with. After a delete, either the TAB or the blank
    // may stand before the next tag, and the checks below accept both.
    const std::string head = values.substr(0, values.size() - 1); // up to "RAD05"
    // One separator stays between the values and the next tag.
    for (const std::string& kept : {model.LiText[0], model.LiText[2]}) {
        EXPECT_EQ(kept.find("#ab #ab"), std::string::npos) << kept;
        ASSERT_TRUE(kept.starts_with(head)) << kept;
    }
    EXPECT_TRUE(model.LiText[0] == head || model.LiText[0] == head + "\t") << model.LiText[0];
    const std::string rest = model.LiText[2].substr(head.size());
    EXPECT_TRUE(rest == " #ab" || rest == "\t#ab") << rest;
    EXPECT_TRUE(model.CbTWad.empty());
    // With both user references gone, LiMap holds only the built-in references and CbTWad is
    // empty.
    EXPECT_EQ(model.LiMap.size(), BuiltInReferenceCount);
}

// A tag that ended the sample list or kept a word out of a value's characters: deleting its
// reference takes the tag off and leaves the samples and values as they were.
TEST(ReferenceEdits, DeleteLeavesTheSamplesAndValuesOfOddLines) {
    SoundTableModel model = ModelWith({{"Castle", "ab", "CASTLE"}});
    model.LiText = {"X:\t\ts1 #ab -W05", "X: s\tVOL-#ab 5"};
    EXPECT_EQ(DeleteReference(model, 42), (std::vector<std::size_t>{0, 1}));
    // Taking the tag out leaves the blanks around it, as in "s1  -W05" and "VOL- 5".
    EXPECT_EQ(model.LiText, (std::vector<std::string>{"X:\t\ts1  -W05", "X: s\tVOL- 5"}));
    // The tag had kept -W05 out of the sample list, and after the delete s1 is still the only
    // sample.
    EXPECT_EQ(SampleNameList(ParseSoundLine(model.LiText[0])), std::vector<std::string>{"s1"});
    EXPECT_EQ(ParseSoundLine(model.LiText[1]).VolField, "VOL00   ");
}

// Each letter change and delete is kept with the reference as the lines on disk know it, in
// order; a modify that keeps the letter is not kept, one from an empty letter is.
TEST(ReferenceEdits, LetterChangesAndDeletesAreKeptAsUnapplied) {
    SoundTableModel model =
        ModelWith({{"Castle", "ca", "CASTLE"}, {"Temple", "te", "TEMPLE"}, {"Mines", "", "MINES"}});
    model.LiText = {Line("#ca #te")};
    // This modify keeps the letter "ca", so nothing is logged although the title and the WAD name
    // change.
    ModifyReference(model, 42, {"Castle, new", "ca", "CASTLE2"});
    EXPECT_TRUE(model.UnappliedReferenceEdits.empty());
    ModifyReference(model, 43, {"Temple, new", "tf", "TEMPLE2"});
    ModifyReference(model, 44, {"Mines", "mi", "MINES"});
    DeleteReference(model, 42);
    // Each entry holds the reference as it was before the edit, its new letter (empty for a
    // delete), and a position. The Castle delete keeps the title and name set by the first modify,
    // and its position is 0 because it was the first user reference.
    EXPECT_EQ(model.UnappliedReferenceEdits,
              (std::vector<ReferenceLineEdit>{{{"Temple", "te", "TEMPLE"}, "tf", 0},
                                              {{"Mines", "", "MINES"}, "mi", 0},
                                              {{"Castle, new", "ca", "CASTLE2"}, "", 0}}));
    // After Castle is gone, Temple is at 42 and Mines at 43, so its position among the user
    // references is 43 - 42 = 1. Its letter "mi" comes from the earlier modify.
    DeleteReference(model, 43); // Mines, now the second user reference
    EXPECT_EQ(model.UnappliedReferenceEdits.back(),
              (ReferenceLineEdit{{"Mines", "mi", "MINES"}, "", 1}));
}

TEST(ReferenceEdits, BuiltInAndOutOfRangeIndexesChangeNothing) {
    SoundTableModel model = ModelWith({{"Castle", "ca", "CASTLE"}});
    model.LiText = {Line("#B01 #ca")};
    const SoundTableModel before = model;
    // Indexes 0 and 41 are built-in references, and 43 is past the last of the 43 entries. Every
    // call returns an empty list and changes nothing, including the log.
    for (const std::size_t index : {std::size_t{0}, std::size_t{41}, std::size_t{43}}) {
        EXPECT_TRUE(ModifyReference(model, index, {"x", "xx", "X"}).empty());
        EXPECT_TRUE(DeleteReference(model, index).empty());
    }
    EXPECT_EQ(model.LiText, before.LiText);
    EXPECT_EQ(model.LiMap, before.LiMap);
    EXPECT_EQ(model.LiLett, before.LiLett);
    EXPECT_EQ(model.CbWAD, before.CbWAD);
    EXPECT_EQ(model.CbTWad, before.CbTWad);
    EXPECT_TRUE(model.UnappliedReferenceEdits.empty());
}

TEST(ReferenceEdits, RelabelOnlyRowsOfExactlyThatLetter) {
    // Only rows whose tag is exactly "#nw" take the new title after " - ", whatever the label was
    // before. "#nwx" is left as it is.
    const std::vector<std::string> rows = {"#nw - **NO REF**", "#nwx - **NO REF**", "#ca - Castle",
                                           "#nw - NEWWAD"};
    EXPECT_EQ(RelabelWadRows(rows, "nw", "New, part 2"),
              (std::vector<std::string>{"#nw - New, part 2", "#nwx - **NO REF**", "#ca - Castle",
                                        "#nw - New, part 2"}));
}

TEST(ReferenceMessages, QuestionsAndInformation) {
    // The replace question is the only message here that asks with Yes and No buttons.
    const MessageText replace = ReplaceReferenceLetterQuestion("ab", "cd", "CASTLE");
    EXPECT_EQ(replace.Text.English, "Replace letter [#ab] by [#cd]\n for all the sounds of "
                                    "[CASTLE] Wad");
    EXPECT_EQ(replace.Text.French,
              "Remplacer la lettre [#ab] par [#cd]\n pour tous les sons du wad [CASTLE]");
    EXPECT_EQ(replace.Buttons, MessageButtonsKind::YesNo);
    const MessageText del = DeleteReferenceQuestion("CASTLE", "ab");
    EXPECT_EQ(del.Text.English,
              "Delete [CASTLE/#ab] reference\nRemove all [#ab] from Sound ID list");
    EXPECT_EQ(del.Title.French, "Supprimer la référence");
    EXPECT_EQ(BuiltInReferenceMessage().Text.French, "Cette référence ne doit pas être modifiée");
    EXPECT_EQ(NothingToModifyMessage().Title.French, "modifier la référence");
}

} // namespace
} // namespace bruitel
