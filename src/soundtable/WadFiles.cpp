/*
 * Reads the item lists of a WAD's .SAM and .WAS files and ties their items to lines of the sound
 * table. It either tags matched lines with a letter or builds rows for the WAD view. SAM items are
 * matched to lines by sample name, the text before ".wav". WAS items are matched by their object
 * text, the part before the first colon, against ObjectEntry names, whose sound ids index the
 * lines. The Load functions change the lines and report in a WadLoadOutcome which lines took the
 * letter and which samples were unknown. The view functions only read, folding repeated rows, and
 * the message builders give the two-language dialog texts.
 */
#include "soundtable/WadFiles.h"

#include "soundtable/FileSystem.h"
#include "soundtable/Letters.h"
#include "soundtable/RecordFile.h"
#include "soundtable/SoundLine.h"

#include <algorithm>

namespace bruitel {

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Position of the first ".wav" in any letter case (ASCII letters only: the extension is ASCII).
std::size_t FindWavExtension(std::string_view text) {
    static constexpr std::string_view Lower = ".wav";
    // Case folding covers only A to Z, so ".WAV" and ".Wav" match; the loop bound keeps i + k
    // inside the text.
    for (std::size_t i = 0; i + Lower.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < Lower.size() && same; ++k) {
            char c = text[i + k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            same = c == Lower[k];
        }
        if (same)
            return i;
    }
    return std::string_view::npos;
}

std::string PadTo(std::string_view text, std::size_t width) {
    std::string out(text);
    // A text longer than width is kept whole, not cut.
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

bool IsBlankItem(std::string_view item) {
    // An empty item counts as blank.
    return std::all_of(item.begin(), item.end(), IsBlankOrTab);
}

// The text of a row after its item column: NameField and FixedFieldView of the line.
std::string LineView(std::string_view line) {
    const SoundLineRecord record = ParseSoundLine(line);
    return record.NameField + FixedFieldView(record);
}

} // namespace

std::optional<std::string> WadListFileName(std::string_view wadName, WadListKind kind) {
    // An empty name gives no file name. A name that IsPlainFileName rejects once the extension is
    // added is refused as well.
    if (wadName.empty())
        return std::nullopt;
    std::string name(wadName);
    name += kind == WadListKind::Sam ? ".SAM" : ".WAS";
    if (!IsPlainFileName(name))
        return std::nullopt;
    return name;
}

std::vector<std::string> ReadWadListItems(const std::string& content) {
    std::vector<std::string> items;
    RecordReader reader(content);
    while (!reader.AtEnd()) {
        std::optional<std::string> item = reader.ReadField();
        // A field that fails to read ends the list; the items read before it are kept.
        if (!item)
            break;
        items.push_back(std::move(*item));
    }
    return items;
}

std::optional<std::string> SampleNameOfItem(std::string_view item) {
    const std::size_t wav = FindWavExtension(item);
    std::string_view name;
    // The text before the first ".wav" in any case is the name; without one, the last four
    // characters are dropped. "DOOR1.WAV" and "DOOR1.VOC" both give "DOOR1", while "ABC" gives
    // nullopt.
    if (wav != std::string_view::npos)
        name = item.substr(0, wav);
    else if (item.size() > 4)
        name = item.substr(0, item.size() - 4);
    // An item starting with ".wav" leaves an empty name and also gives nullopt.
    if (name.empty())
        return std::nullopt;
    return std::string(name);
}

std::string SampleToPlay(std::string_view entry) {
    // With no ".wav", FindWavExtension returns npos and substr keeps the whole entry.
    return std::string(entry.substr(0, FindWavExtension(entry)));
}

std::optional<std::string> ObjectTextOfItem(std::string_view item) {
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return std::string(item.substr(0, colon));
}

bool ObjectMatches(std::string_view objectName, std::string_view objectText) {
    // Either text containing the other counts, so "BARREL" and "BARREL2" match. An empty object
    // text, from an item starting with a colon, matches every object.
    return objectName.find(objectText) != std::string_view::npos ||
           objectText.find(objectName) != std::string_view::npos;
}

std::vector<std::size_t> ObjectSoundIdsInTable(const ObjectEntry& object, std::size_t lineCount) {
    std::vector<std::size_t> ids;
    for (const int id : object.SoundIds) {
        if (id == 0)
            break;
        if (id > 0 && static_cast<std::size_t>(id) < lineCount)
            ids.push_back(static_cast<std::size_t>(id));
    }
    return ids;
}

bool SampleMatchesLine(std::string_view line, std::string_view name) {
    if (name.empty())
        return false;
    // Searching from 1 keeps line[pos - 1] valid, so a name at the very start of a line is never
    // matched.
    for (std::size_t pos = line.find(name, 1); pos != std::string_view::npos;
         pos = line.find(name, pos + 1)) {
        const std::size_t after = pos + name.size();
        // The name must stand between blanks or tabs, or end the line: "DOOR1" matches " DOOR1 x"
        // but not " DOOR10".
        if (IsBlankOrTab(line[pos - 1]) && (after == line.size() || IsBlankOrTab(line[after])))
            return true;
    }
    return false;
}

std::size_t PutBackRecordedLines(std::vector<std::string>& lines,
                                 const std::vector<WadChangeRecord>& records) {
    // keepCurrentTags is true here; WadViewTable calls PutBackWadChanges without this argument.
    return PutBackWadChanges(lines, records, /*keepCurrentTags=*/true);
}

WadLoadOutcome LoadSamItems(std::vector<std::string>& lines, const std::vector<std::string>& items,
                            const ApplyMarkTable& applyMarks, std::string_view letter) {
    WadLoadOutcome outcome;
    for (const std::string& item : items) {
        // Blank items are skipped: they are neither matched nor reported as unknown.
        if (IsBlankItem(item))
            continue;
        const std::optional<std::string> name = SampleNameOfItem(item);
        bool found = false;
        if (name) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (!SampleMatchesLine(lines[i], *name))
                    continue;
                found = true;
                // Every matching line counts as found. Only lines whose apply mark is exactly "OK
                // ", and for which AddLetterToLine returns true, enter Tagged. Lines past the end
                // of applyMarks are never tagged.
                if (i < applyMarks.size() && applyMarks[i] == "OK " &&
                    AddLetterToLine(lines[i], letter))
                    outcome.Tagged.push_back(i);
            }
        }
        // An unknown item with a name is reported by that name; one without a name is reported by
        // its whole text.
        if (found)
            outcome.Matched = true;
        else
            outcome.UnknownSamples.push_back(name ? *name : item);
    }
    return outcome;
}

WadLoadOutcome LoadWasItems(std::vector<std::string>& lines, const std::vector<std::string>& items,
                            const std::vector<ObjectEntry>& objects, std::string_view letter) {
    WadLoadOutcome outcome;
    for (const std::string& item : items) {
        const std::optional<std::string> text = ObjectTextOfItem(item);
        // Items without a colon are skipped without being reported, unlike unknown SAM samples.
        if (!text)
            continue;
        for (const ObjectEntry& object : objects) {
            if (!ObjectMatches(object.Name, *text))
                continue;
            // Matched is set by any object match, even when none of that object's ids lies in the
            // table.
            outcome.Matched = true;
            for (const std::size_t id : ObjectSoundIdsInTable(object, lines.size()))
                if (AddLetterToLine(lines[id], letter))
                    outcome.Tagged.push_back(id);
        }
    }
    // WasLoadExtraSound is tagged after the items on every load, whatever matched, as long as it
    // is a line of the table.
    if (WasLoadExtraSound < lines.size() && AddLetterToLine(lines[WasLoadExtraSound], letter))
        outcome.Tagged.push_back(WasLoadExtraSound);
    return outcome;
}

// ---- the WAD view ----

std::vector<std::string> WadViewTable(const std::vector<std::string>& soundsTxtLines,
                                      const std::vector<WadChangeRecord>& changes) {
    std::vector<std::string> table;
    // Only lines holding a colon enter the view table; the recorded changes are then put back into
    // it.
    for (const std::string& line : soundsTxtLines)
        if (line.find(':') != std::string::npos)
            table.push_back(line);
    PutBackWadChanges(table, changes);
    return table;
}

std::vector<WadViewRow> SamViewRows(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& items) {
    std::vector<WadViewRow> rows;
    std::string lastShown;
    for (const std::string& item : items) {
        // A row starts as the padded item, with the raw item as Sample. It stays that way when no
        // name or no line containing the name is found.
        const std::string padded = PadTo(item, WadViewItemWidth);
        WadViewRow row{padded, item};
        if (const std::optional<std::string> name = SampleNameOfItem(item)) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                // This takes the first line that merely contains the name, without the
                // blank-bounded test of SampleMatchesLine.
                return l.find(*name) != std::string::npos;
            });
            if (found != lines.end()) {
                std::string view = LineView(*found);
                // A view equal to the last shown one is not repeated; the row shows two blanks and
                // the first 18 characters of the padded item instead. lastShown changes only when
                // a view is shown.
                if (view != lastShown) {
                    row.Text = padded + "- " + view;
                    lastShown = std::move(view);
                } else {
                    row.Text = "  " + padded.substr(0, 18);
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<WadViewRow> WasViewRows(const std::vector<std::string>& lines,
                                    const std::vector<ObjectEntry>& objects,
                                    const std::vector<std::string>& items,
                                    bool showObjectsWithoutSounds) {
    std::vector<WadViewRow> rows;
    std::string lastShown;
    for (const std::string& item : items) {
        // Items containing "_MIP" give no row at all, even with showObjectsWithoutSounds.
        if (item.find("_MIP") != std::string::npos)
            continue;
        const std::optional<std::string> text = ObjectTextOfItem(item);
        if (!text)
            continue;
        bool gaveRow = false;
        for (const ObjectEntry& object : objects) {
            if (!ObjectMatches(object.Name, *text))
                continue;
            for (const std::size_t id : ObjectSoundIdsInTable(object, lines.size())) {
                const SoundLineRecord record = ParseSoundLine(lines[id]);
                const std::string view = record.NameField + FixedFieldView(record);
                WadViewRow row;
                // Only the first of consecutive rows with the same object text shows that text.
                // The rows after it indent the view by WadViewItemWidth + 2 blanks, the width of
                // the padded text plus "- " when the text fits.
                if (*text != lastShown) {
                    row.Text = PadTo(*text, WadViewItemWidth) + "- " + view;
                    lastShown = *text;
                } else {
                    row.Text = std::string(WadViewItemWidth + 2, ' ') + view;
                }
                const std::vector<std::string> samples = SampleNameList(record);
                // Sample is the record's first sample name plus ".wav", or ".wav" alone when the
                // record lists none.
                row.Sample = (samples.empty() ? std::string() : samples.front()) + ".wav";
                rows.push_back(std::move(row));
                gaveRow = true;
            }
        }
        // An object text that gave no sound row is shown alone, with NothingToPlay as its sample,
        // only when asked for.
        if (!gaveRow && showObjectsWithoutSounds)
            rows.push_back({*text, std::string(NothingToPlay)});
    }
    return rows;
}

// ---- messages ----

MessageText WadListMissingMessage(WadListKind kind, std::string_view wadUtf8,
                                  std::string_view folderUtf8, const TwoLanguageText& title) {
    const std::string file = std::string(wadUtf8) + (kind == WadListKind::Sam ? ".SAM" : ".WAS");
    const std::string folder(folderUtf8);
    return Exclamation(
        {"No [" + file + "] File\nin " + folder, "Aucun Fichier [" + file + "]\ndans " + folder},
        title);
}

MessageText LoadWadListQuestion(WadListKind kind, std::string_view wadUtf8,
                                std::string_view letterUtf8) {
    const std::string wad(wadUtf8);
    const std::string letter(letterUtf8);
    MessageText message;
    message.Icon = MessageIconKind::Question;
    message.Buttons = MessageButtonsKind::OkCancel;
    if (kind == WadListKind::Sam) {
        message.Text = {"Open [" + wad + ".SAM] and assign [#" + letter +
                            "] to included sounds.\nAll modifications already applied will be "
                            "lost.",
                        "Ouvrir [" + wad + ".SAM] et assigner [#" + letter +
                            "] aux sons incorporés.\nLes modifications déjà apportées seront "
                            "perdues"};
        message.Title = {"Load SAM file", "Charger fichier SAM"};
    } else {
        message.Text = {"Open [" + wad + ".WAS] and assign [#" + letter +
                            "] to included objects.\nAll modifications already applied  will be "
                            "lost.",
                        "Ouvrir [" + wad + ".WAS] et assigner [#" + letter +
                            "] aux objets incorporés.\nLes modifications déjà apportées seront "
                            "perdues"};
        message.Title = {"Load WAS file", "Charger fichier WAS"};
    }
    return message;
}

MessageText WadNameNotPlainMessage(std::string_view wadUtf8, const TwoLanguageText& title) {
    const std::string wad(wadUtf8);
    return Exclamation({"The WAD name [" + wad + "] is not a valid file name",
                        "Le nom de WAD [" + wad + "] n'est pas un nom de fichier valide"},
                       title);
}

MessageText WadFileUnreadableMessage(std::string_view fileUtf8, std::string_view detail,
                                     const TwoLanguageText& title) {
    const std::string file(fileUtf8);
    const std::string why(detail);
    // The detail always follows a line break, even when empty, unlike the sounds.txt message,
    // which adds the reason line only when there is one.
    return Exclamation({"The file [" + file + "] cannot be read\n" + why,
                        "Le fichier [" + file + "] ne peut pas être lu\n" + why},
                       title);
}

} // namespace bruitel
