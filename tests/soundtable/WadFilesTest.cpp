/*
 * Tests the WAD list helpers against fixed inputs. It covers the checks on WAD names and item
 * texts, reading list text into items, finding a sample name inside a sound line and putting
 * recorded lines back. It also covers the SAM and WAS loads that tag lines with a letter, the view
 * rows and the two-language messages. The helpers below build the mark tables, tagged lines and
 * object entries the load tests feed in. Each test builds its own lines, except that the second
 * SAM load in the first LoadSamItems test reuses the lines the first load tagged.
 */
#include "soundtable/WadFiles.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/Letters.h"
#include "soundtable/SoundLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

// A mark table with every slot set to "OK ", so that no line is kept from tagging by its mark; a
// test that needs a line passed over overwrites that one slot, as marks[3] below.
ApplyMarkTable AllOk() {
    ApplyMarkTable marks;
    marks.fill("OK ");
    return marks;
}

// The line as the loads tag it with "ab".
std::string Tagged(std::string line) {
    // AddLetterToLine edits this copy in place, so comparing a load's result with it keeps the
    // tests free of the exact spacing the tag gets.
    AddLetterToLine(line, "ab");
    return line;
}

// Count is the number of IDs given, while SoundIds keeps only as many as its fixed array holds, so
// extra IDs are dropped and Count can then exceed the stored IDs.
ObjectEntry Object(std::string name, std::vector<int> ids) {
    ObjectEntry object;
    object.Name = std::move(name);
    object.Count = static_cast<int>(ids.size());
    for (std::size_t i = 0; i < ids.size() && i < object.SoundIds.size(); ++i)
        object.SoundIds[i] = ids[i];
    return object;
}

// ---------------------------------------------------------------- names

TEST(WadListFileName, PlainWadNamesOnly) {
    // A bare name gets its list file name with the kind's extension in capitals.
    EXPECT_EQ(WadListFileName("CASTLE", WadListKind::Sam), "CASTLE.SAM");
    EXPECT_EQ(WadListFileName("CASTLE", WadListKind::Was), "CASTLE.WAS");
    // An empty name, a parent or sub-folder part with either separator, a drive prefix and a line
    // break each give no file name.
    for (const char* bad : {"", "../CASTLE", "sub/CASTLE", "sub\\CASTLE", "C:CASTLE", "CAS\nTLE"})
        EXPECT_FALSE(WadListFileName(bad, WadListKind::Sam)) << bad;
}

TEST(SampleNameOfItem, CutBeforeWavInAnyCaseElseTheExtension) {
    struct Case {
        const char* item;
        std::optional<std::string> name;
    };
    // Without ".wav" the name is all but the last four characters, so "abcde" gives "a" and an
    // item of four characters or fewer gives nothing; "a.wav.wav" shows the cut is made at the
    // first ".wav".
    const Case cases[] = {
        {"door_open.wav", "door_open"},
        {"door_open.WAV", "door_open"},
        {"door_open.Wav  ", "door_open"}, // blanks after the extension do not stay in the name
        {"a.wav.wav", "a"},
        {"door_open.xyz", "door_open"}, // another extension: the last 4 characters go
        {"abcde", "a"},
        {"abcd", std::nullopt}, // shorter than a name and its extension
        {"ab", std::nullopt},
        {".wav", std::nullopt},
        {"", std::nullopt},
    };
    // The item is printed on failure so the failing row is named.
    for (const Case& c : cases)
        EXPECT_EQ(SampleNameOfItem(c.item), c.name) << c.item;
}

// Unlike SampleNameOfItem, an item without ".wav" is kept whole instead of losing four characters,
// and ".wav" alone gives an empty name rather than none.
TEST(SampleToPlay, CutBeforeFirstWavInAnyCaseOrWhole) {
    EXPECT_EQ(SampleToPlay("door.wav"), "door");
    EXPECT_EQ(SampleToPlay("door.WAV"), "door");
    EXPECT_EQ(SampleToPlay("door"), "door");
    EXPECT_EQ(SampleToPlay(".wav"), "");
    EXPECT_EQ(SampleToPlay(""), "");
}

// An item without a colon, such as a header line, gives no object text; one starting with a colon
// gives an empty text, which a WAS load takes as matching every object.
TEST(ObjectTextOfItem, TextBeforeFirstColon) {
    EXPECT_EQ(ObjectTextOfItem("LARA:1:2"), "LARA");
    EXPECT_EQ(ObjectTextOfItem(":3"), "");
    EXPECT_FALSE(ObjectTextOfItem("HEADER"));
}

// ---------------------------------------------------------------- reading the lists

TEST(ReadWadListItems, LineEndsCommasEmptyLinesAndOddBytes) {
    // All three inputs below must give these five items: an empty line stays as an empty item, and
    // bytes above 0x7F pass through as they are.
    const std::vector<std::string> expected = {"a.wav", "b.wav", "", "c.wav", "d\xE9\xFF.wav"};
    EXPECT_EQ(ReadWadListItems("a.wav\nb.wav\n\nc.wav\nd\xE9\xFF.wav\n"), expected);
    // CRLF ends and a missing final line end give the same items as LF ends.
    EXPECT_EQ(ReadWadListItems("a.wav\r\nb.wav\r\n\r\nc.wav\r\nd\xE9\xFF.wav"), expected);
    // A comma splits items like a line end, so ",c.wav" after a line end yields the empty item and
    // then c.wav.
    EXPECT_EQ(ReadWadListItems("a.wav,b.wav\r\n,c.wav\r\nd\xE9\xFF.wav\r\n"), expected);
    EXPECT_TRUE(ReadWadListItems("").empty());

    // A 100000-character item checks that neither reading nor name cutting has a length limit.
    const std::string longItem(100000, 'x');
    const std::vector<std::string> items = ReadWadListItems(longItem + ".wav\r\n");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(SampleNameOfItem(items[0]), longItem);
}

// ---------------------------------------------------------------- SAM matching

TEST(SampleMatchesLine, AnyOccurrenceBetweenBlanksTabsOrTheLineEnd) {
    struct Case {
        const char* line;
        bool match;
        const char* why;
    };
    // The name matches only as a whole word: after a blank or TAB, before a blank, TAB or the line
    // end, never at the line start where the sound's own name stands, and with exact case. Every
    // occurrence is tried, so a first hit inside door_b or x_door does not stop a later whole one
    // from matching.
    const Case cases[] = {
        {"DOOR: door door_b  VOL10", true, "blank before and after"},
        {"DOOR:\tdoor\tVOL10", true, "TAB before and after"},
        {"DOOR: door\tVOL10", true, "blank before, TAB after"},
        {"DOOR: other door", true, "last text of the line"},
        {"door DOOR: x", false, "very start of the line: the sound's name stands there"},
        {"DOOR: door_b door VOL10", true, "a later occurrence after one inside a longer name"},
        {"DOOR:\tdoor_open door", true, "a later occurrence at the line end"},
        {"DOOR: door_b door_c VOL10", false, "only inside longer names"},
        {"DOOR:door VOL10", false, "a colon before it"},
        {"DOOR: Door VOL10", false, "case differs"},
        {"DOOR: x_door door VOL", true, "a later occurrence after one ending a longer name"},
        {"DOOR: x_door", false, "only at the end of a longer name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleMatchesLine(c.line, "door"), c.match) << c.why << ": " << c.line;
    // An empty sample name never matches, even where two blanks stand together.
    EXPECT_FALSE(SampleMatchesLine("DOOR:  x", ""));
    // A name with underscores is still found at its later whole occurrence after a longer name
    // that begins with it.
    EXPECT_TRUE(SampleMatchesLine("DOOR:\tdoor_a_open door_a", "door_a"));
}

// ---------------------------------------------------------------- recorded lines put back

// A load puts back what Apply recorded for its WAD, but each line keeps the tags it has now: the
// letters other WADs gave it since stay, and a renamed letter does not come back beside the new.
// A line whose tags are still the recorded ones gets the recorded line back byte for byte.
TEST(PutBackRecordedLines, RecordedBodyWithTheCurrentTags) {
    std::vector<std::string> lines = {
        "ZERO:\told\tVOL10\t#ab #xy", // tagged for another WAD since the record was made
        "ONE:\tone\tVOL10\t#cd",      // the letter ab was renamed cd since
        "TWO:\ttwo\tVOL10\t",         // no tag now
        "THREE:\tthree\t",            // no record
        "FOUR:\tfour\tVOL10\t#ab",    // the same tags as the record
    };
    const std::vector<WadChangeRecord> records = {
        {0, "ZERO:\tnew\tVOL20\t#ab"},     {1, "ONE:\tone2\tVOL10\t#ab\tCH50"},
        {2, "TWO:\ttwo2 two3\t#ab"},       {7, "OUT:\tx\t#ab"},
        {4, "FOUR:\tfour2\t#ab\tCH50  L"},
    };
    EXPECT_EQ(PutBackRecordedLines(lines, records), 4U);
    // ZERO gets the recorded body and keeps #xy beside #ab; ONE gets the body with #cd in place of
    // #ab and the recorded CH50 after it; TWO, untagged now, gets the body without #ab; THREE has
    // no record; FOUR has the recorded tags and gets its record byte for byte.
    EXPECT_EQ(lines, (std::vector<std::string>{"ZERO:\tnew\tVOL20\t#ab #xy",
                                               "ONE:\tone2\tVOL10\t#cd CH50", "TWO:\ttwo2 two3\t",
                                               "THREE:\tthree\t", "FOUR:\tfour2\t#ab\tCH50  L"}));
}

// ---------------------------------------------------------------- SAM load

TEST(LoadSamItems, TagsFoundLinesWithOkMarkAndListsOnlyItsOwnMisses) {
    const std::vector<std::string> original = {
        "ZERO:\tdoor\tVOL10\t",         // 0: matched, tagged
        "ONE:\tdoor\tVOL10\t#g",        // 1: global line, never tagged
        "TWO:\tdoor\tVOL10\t#ab",       // 2: has the tag already
        "THREE:\tdoor\tVOL10\t",        // 3: mark "   ": found but not tagged
        "FOUR:\tstep\tstep_b\tVOL10\t", // 4: second name after a TAB, matched on the raw line
        "FIVE:\tdoorbell\tVOL10\t",     // 5: only a longer name
    };
    // The load edits the lines in place, so the original stays for comparing.
    std::vector<std::string> lines = original;
    ApplyMarkTable marks = AllOk();
    marks[3] = "   ";
    const std::vector<std::string> items = {"door.wav", "",    "step_b.WAV",
                                            "Door.wav", "xyz", "missing.wav"};
    // The empty item is passed over, and "xyz" has no ".wav" and is too short for a name with an
    // extension.
    const WadLoadOutcome outcome = LoadSamItems(lines, items, marks, "ab");

    EXPECT_TRUE(outcome.Matched);
    // Tagged lists only the lines that gained the letter: 1 is global, 2 already has #ab, 3 has a
    // blank mark, and 5 holds only the longer doorbell.
    EXPECT_EQ(outcome.Tagged, (std::vector<std::size_t>{0, 4}));
    EXPECT_EQ(lines[0], Tagged(original[0]));
    EXPECT_NE(lines[0], original[0]);
    EXPECT_EQ(lines[1], original[1]);
    EXPECT_EQ(lines[2], original[2]);
    EXPECT_EQ(lines[3], original[3]);
    EXPECT_EQ(lines[4], Tagged(original[4]));
    EXPECT_EQ(lines[5], original[5]);
    // The empty item is passed over; a case mismatch is unknown; an item without a sample name
    // is named by its text.
    EXPECT_EQ(outcome.UnknownSamples, (std::vector<std::string>{"Door", "xyz", "missing"}));

    // A second load lists only its own misses.
    const WadLoadOutcome second = LoadSamItems(lines, {"door.wav", "other.wav"}, marks, "ab");
    // door is found again but is not unknown, so only the new miss is listed.
    EXPECT_EQ(second.UnknownSamples, (std::vector<std::string>{"other"}));
    EXPECT_TRUE(second.Tagged.empty()); // every found line carries the tag now
}

// Matched is false when no item is found on any line, and no line is changed.
TEST(LoadSamItems, NothingFoundMatchesNothing) {
    std::vector<std::string> lines = {"ZERO:\tdoor\tVOL10\t"};
    const WadLoadOutcome outcome = LoadSamItems(lines, {"x.wav"}, AllOk(), "ab");
    EXPECT_FALSE(outcome.Matched);
    EXPECT_EQ(outcome.UnknownSamples, (std::vector<std::string>{"x"}));
    EXPECT_EQ(lines[0], "ZERO:\tdoor\tVOL10\t");
}

// The mark table covers MaxSoundIds lines, so the one line after them can still be found, and its
// sample is not unknown, but it is never tagged.
TEST(LoadSamItems, LinesBeyondTheMarksAreFoundButNotTagged) {
    std::vector<std::string> lines(MaxSoundIds + 1, "S:\tother\tVOL10\t");
    lines.back() = "LAST:\tdoor\tVOL10\t";
    const WadLoadOutcome outcome = LoadSamItems(lines, {"door.wav"}, AllOk(), "ab");
    EXPECT_TRUE(outcome.Matched);
    EXPECT_TRUE(outcome.UnknownSamples.empty());
    EXPECT_TRUE(outcome.Tagged.empty());
}

// ---------------------------------------------------------------- WAS load

TEST(LoadWasItems, ObjectsByNameEitherWayAndSound60Always) {
    // 70 lines, so that sound 60, which every WAS load tags, lies inside the table.
    std::vector<std::string> lines(70, "S:\tx\tVOL10\t");
    const std::vector<ObjectEntry> objects = {
        Object("LARA", {3, 4}), Object("TORCH", {5, 0, 6}), // 0 ends the list: 6 is not tagged
        Object("BIG_DOOR", {7, 999, -2, 8}),                // IDs outside the table are left out
    };
    // HEADER has no colon and is passed over; the tags come in item order with sound 60 last,
    // after the objects' sounds.
    const WadLoadOutcome outcome = LoadWasItems(
        lines, {"LARA_HAIR:1", "HEADER", "DOOR:2", "BIG_DOOR:3", "TORCH:4"}, objects, "ab");
    EXPECT_TRUE(outcome.Matched);
    EXPECT_EQ(outcome.Tagged, (std::vector<std::size_t>{3, 4, 7, 8, 5, 60}));
    // Sound 6 follows TORCH's 0, and 999 and -2 lie outside the table, so none of them is tagged.
    EXPECT_EQ(lines[6], "S:\tx\tVOL10\t");
    EXPECT_EQ(lines[60], Tagged("S:\tx\tVOL10\t"));
}

// From the object table's text: an object listed "5, 0, 7" gives its letter to sound 5 only.
TEST(LoadWasItems, AZeroInTheObjectTableEndsTheObjectsSounds) {
    // Goes through the table text, so the zero ending a list is checked as LoadObjectTable reads
    // it and not only as Object() builds it.
    const std::vector<ObjectEntry> objects =
        LoadObjectTable(FormatObjectLine("TORCH", {5, 0, 7}) + "\r\n");
    ASSERT_EQ(objects.size(), 1u);
    std::vector<std::string> lines(70, "S:\tx\tVOL10\t");
    const WadLoadOutcome outcome = LoadWasItems(lines, {"TORCH:1"}, objects, "ab");
    EXPECT_EQ(outcome.Tagged, (std::vector<std::size_t>{5, 60}));
    EXPECT_EQ(lines[7], "S:\tx\tVOL10\t");
    EXPECT_EQ(lines[0], "S:\tx\tVOL10\t");
}

TEST(LoadWasItems, EmptyObjectTextMatchesEveryObject) {
    std::vector<std::string> lines(70, "S:\tx\tVOL10\t");
    // ":1" has an empty object text, so both objects' sounds are tagged.
    const WadLoadOutcome outcome =
        LoadWasItems(lines, {":1"}, {Object("LARA", {1}), Object("TORCH", {2})}, "ab");
    EXPECT_TRUE(outcome.Matched);
    EXPECT_EQ(outcome.Tagged, (std::vector<std::size_t>{1, 2, 60}));
}

TEST(LoadWasItems, NoMatchStillTagsSound60AndASmallTableIsLeftAlone) {
    std::vector<std::string> lines(70, "S:\tx\tVOL10\t");
    // Sound 60 is tagged even when no object matches, while Matched still reports false.
    WadLoadOutcome outcome = LoadWasItems(lines, {"NOTHING:1"}, {Object("LARA", {1})}, "ab");
    EXPECT_FALSE(outcome.Matched);
    EXPECT_EQ(outcome.Tagged, (std::vector<std::size_t>{60}));

    // With only 10 lines sound 60 lies outside the table, so neither the fixed tag nor the
    // object's own ID 60 is applied.
    std::vector<std::string> small(10, "S:\tx\tVOL10\t");
    outcome = LoadWasItems(small, {"LARA:1"}, {Object("LARA", {1, 60})}, "ab");
    EXPECT_EQ(outcome.Tagged, (std::vector<std::size_t>{1}));
}

// ---------------------------------------------------------------- WAD view

std::string View(const std::string& line) {
    // The text a view row shows for a sound line: its name field and then the fixed-width view of
    // its other fields.
    const SoundLineRecord record = ParseSoundLine(line);
    return record.NameField + FixedFieldView(record);
}

TEST(WadViewTable, SoundLinesOnlyWithChangesLaidOver) {
    // header and the empty line are not sound lines, so A is sound 0 and B sound 1; the change for
    // 1 replaces B, and the one for 7 has no line and is dropped.
    const std::vector<std::string> soundsTxt = {"header", "A: a", "", "B: b", "C: c"};
    EXPECT_EQ(WadViewTable(soundsTxt, {{1, "B: changed"}, {7, "X: out of range"}}),
              (std::vector<std::string>{"A: a", "B: changed", "C: c"}));
}

TEST(SamViewRows, FirstLineHoldingTheNameRepeatedLineIndented) {
    const std::vector<std::string> lines = {"ZERO:\tzz\tVOL10\t", "DOOR:\tdoor_a door_b\tVOL10\t",
                                            "ANY:\tdoor_a\tVOL05\t"};
    const std::string longItem = "a_very_long_sample_name.wav"; // longer than 20
    const std::vector<WadViewRow> rows =
        SamViewRows(lines, {"door_a.wav", "door_b.wav", "nowhere.wav", longItem, "ab"});
    const std::string padded = "door_a.wav          ";
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (WadViewRow{padded + "- " + View(lines[1]), "door_a.wav"}));
    EXPECT_EQ(rows[1], (WadViewRow{"  door_b.wav        ", "door_b.wav"}));
    EXPECT_EQ(rows[2], (WadViewRow{"nowhere.wav         ", "nowhere.wav"}));
    // A text longer than 20 is kept whole and not cut to the column.
    EXPECT_EQ(rows[3], (WadViewRow{longItem, longItem})); // full length, found nowhere
    // "ab" has no ".wav" and is found nowhere, so it is only padded.
    EXPECT_EQ(rows[4], (WadViewRow{"ab                  ", "ab"}));
}

TEST(WasViewRows, ObjectTextOnItsFirstRowOnlyAndObjectsWithoutSounds) {
    std::vector<std::string> lines(10, "S:\tx\tVOL10\t");
    lines[1] = "ONE:\tfirst second\tVOL10\t";
    lines[2] = "TWO:";
    lines[3] = "THREE:\tthird\tVOL10\t";
    // The 0 after sound 3 ends DOOR_BIG's list: sound 4 gives no row.
    const std::vector<ObjectEntry> objects = {Object("DOOR", {1, 2}), Object("DOOR_BIG", {3, 0, 4}),
                                              Object("EMPTY", {})};
    const std::vector<std::string> items = {"DOOR:1", "EMPTY:2", "DOOR_MIP:3", "NONE:4", "HDR"};
    // Rows after an object's first are indented by 22 blanks, the width of the 20-character object
    // text and "- ".
    const std::string blank22(22, ' ');
    // The second field of a row is the first name on the line with ".wav", so "TWO:", with no
    // sample, gives ".wav" alone.
    const std::vector<WadViewRow> shown = {
        {"DOOR                - " + View(lines[1]), "first.wav"},
        {blank22 + View(lines[2]), ".wav"},
        {blank22 + View(lines[3]), "third.wav"},
    };
    // With false, items that give no sound rows add nothing.
    EXPECT_EQ(WasViewRows(lines, objects, items, false), shown);

    std::vector<WadViewRow> withEmpty = shown;
    withEmpty.push_back({"EMPTY", "??"});
    withEmpty.push_back({"NONE", "??"});
    EXPECT_EQ(WasViewRows(lines, objects, items, true), withEmpty);
}

// ---------------------------------------------------------------- messages

TEST(WadFileMessages, TextsInBothLanguages) {
    const TwoLanguageText title{"Import SAM (samples) file", "Importer le fichier SAM (samples)"};
    const MessageText missing =
        WadListMissingMessage(WadListKind::Sam, "CASTLE", "/trle/wads/", title);
    // Exclamation pairs the two texts with the title; the folder text follows "in" and "dans" as
    // given, with no separator added.
    EXPECT_EQ(missing, Exclamation({"No [CASTLE.SAM] File\nin /trle/wads/",
                                    "Aucun Fichier [CASTLE.SAM]\ndans /trle/wads/"},
                                   title));
    EXPECT_EQ(WadListMissingMessage(WadListKind::Was, "CASTLE", "F/", title).Text.English,
              "No [CASTLE.WAS] File\nin F/");

    EXPECT_EQ(LoadWadListQuestion(WadListKind::Sam, "CASTLE", "ca"),
              (MessageText{{"Open [CASTLE.SAM] and assign [#ca] to included sounds.\nAll "
                            "modifications already applied will be lost.",
                            "Ouvrir [CASTLE.SAM] et assigner [#ca] aux sons incorporés.\nLes "
                            "modifications déjà apportées seront perdues"},
                           {"Load SAM file", "Charger fichier SAM"},
                           MessageIconKind::Question,
                           MessageButtonsKind::OkCancel}));
    // The WAS question names objects instead of sounds and has its own title; both texts are
    // compared in full.
    EXPECT_EQ(LoadWadListQuestion(WadListKind::Was, "CASTLE", "ca"),
              (MessageText{{"Open [CASTLE.WAS] and assign [#ca] to included objects.\nAll "
                            "modifications already applied  will be lost.",
                            "Ouvrir [CASTLE.WAS] et assigner [#ca] aux objets incorporés.\nLes "
                            "modifications déjà apportées seront perdues"},
                           {"Load WAS file", "Charger fichier WAS"},
                           MessageIconKind::Question,
                           MessageButtonsKind::OkCancel}));
}

TEST(WadFileMessages, RefusedNameAndUnreadableFile) {
    const TwoLanguageText title{"View SAM/WAS file", "Voir le fichier SAM/WAS"};
    // The refused name is shown exactly as given.
    EXPECT_EQ(WadNameNotPlainMessage("../X", title),
              Exclamation({"The WAD name [../X] is not a valid file name",
                           "Le nom de WAD [../X] n'est pas un nom de fichier valide"},
                          title));
    // The reason text goes on its own line, the same in both languages.
    EXPECT_EQ(WadFileUnreadableMessage("/w/X.SAM", "denied", title),
              Exclamation({"The file [/w/X.SAM] cannot be read\ndenied",
                           "Le fichier [/w/X.SAM] ne peut pas être lu\ndenied"},
                          title));
}

} // namespace
} // namespace bruitel
