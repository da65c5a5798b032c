/*
 * Turns what the user types into the Sample Values boxes, and the ticks in the flag boxes, into
 * the fixed-width fields of a SoundLineRecord. It also applies, restores or copies whole lines of
 * the current table. Value box text goes through LeadingNumberOf and CorrectValueBox to a
 * corrected text and a padded field; LeaveValueBox stores that field and, when the box is emptied,
 * strips repeats of the key from ExtraAfterValues. ClickFlagBox and FlagBoxesOf keep boxes and
 * record slots in step in both directions. The line functions take a 0-based index and change
 * nothing when it lies outside the tables.
 */
#include "soundtable/Values.h"

#include "common/TextHelpers.h"

#include <algorithm>

namespace bruitel {

namespace {

std::string Fit(std::string text, std::size_t width) {
    // resize pads with blanks or cuts, giving exactly width characters, so every slot has a fixed
    // size.
    text.resize(width, ' ');
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a text's leading number, as far as the corrections need it: its sign and
// whether it is above 99. The whole number the field writes comes from WholeNumberValue.
struct LeadingNumber {
    int Sign = 0; // -1, 0 or 1
    bool Above99 = false;
};

LeadingNumber LeadingNumberOf(std::string_view text) {
    std::size_t i = 0;
    // Blanks and tabs are skipped. A sign must touch the digits, so "- 5" reads as no number (Sign
    // 0).
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0.0;
    bool any = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Capping at 1e12 keeps long digit runs finite; only the sign and the 99 bound are read
        // afterwards.
        value = std::min(value * 10.0 + (text[i] - '0'), 1e12);
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            value += (text[i] - '0') * scale;
            scale /= 10.0;
            any = true;
        }
    }
    LeadingNumber number;
    // No digit at all, or a value of zero, gives Sign 0: "abc", "0.00" and "-0" alike.
    if (!any || value == 0.0) {
        return number;
    }
    number.Sign = negative ? -1 : 1;
    // Above99 is set only for positive values: "150" gives true, "-150" gives false.
    number.Above99 = !negative && value > 99.0;
    return number;
}

std::string TwoDigits(std::string_view text) {
    // Clamping to -9999..9999 keeps the cast to int in range before padding to two digits with
    // "0".
    const long long whole = std::clamp(WholeNumberValue(text), -9999LL, 9999LL);
    return PadNumber(static_cast<int>(whole), 2, "0");
}

std::string FieldOf(std::string_view prefix, std::string_view text) {
    if (text.empty()) {
        // An empty text gives ValueFieldWidth blanks; otherwise the key plus digits is padded or
        // cut to that width.
        return Fit({}, ValueFieldWidth);
    }
    return Fit(std::string(prefix) + TwoDigits(text), ValueFieldWidth);
}

bool IsBlank(std::string_view slot) {
    // An empty slot counts as blank too. Only spaces are blank; a tab is not.
    return slot.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view ValueKey(ValueBox box) {
    switch (box) {
    case ValueBox::Vol:
        return "VOL";
    case ValueBox::Ch:
        return "CH";
    case ValueBox::Pit:
        return "PIT";
    case ValueBox::Rad:
        break;
    }
    return "RAD";
}

// Keeps only the words (one blank apart) that are no value of `key`.
std::string WithoutValuesOf(std::string_view words, std::string_view key) {
    std::string kept;
    for (const std::string_view word : WordsBetweenBlanks(words)) {
        if (ValueKeyOfWord(word) == key)
            continue;
        if (!kept.empty())
            kept += ' ';
        kept += word;
    }
    return kept;
}

} // namespace

std::string& ValueField(SoundLineRecord& record, ValueBox box) {
    switch (box) {
    case ValueBox::Vol:
        return record.VolField;
    case ValueBox::Ch:
        return record.ChField;
    case ValueBox::Pit:
        return record.PitField;
    case ValueBox::Rad:
        break;
    }
    return record.RadField;
}

const std::string& ValueField(const SoundLineRecord& record, ValueBox box) {
    // Reuses the non-const switch; the reference is handed back only as const.
    return ValueField(const_cast<SoundLineRecord&>(record), box);
}

ValueBoxResult CorrectValueBox(ValueBox box, std::string_view text) {
    std::string corrected(text);
    const LeadingNumber number = LeadingNumberOf(text);
    switch (box) {
    case ValueBox::Vol:
        // Order matters for Vol. " 0" first becomes "1" and is kept. " 5" keeps its text, still
        // starts with a blank and is then emptied.
        if (!corrected.empty() && number.Sign <= 0) {
            corrected = "1";
        }
        if (corrected.empty() || corrected.front() == ' ') {
            corrected.clear();
        }
        break;
    case ValueBox::Ch:
    case ValueBox::Rad:
        // Empty text also has Sign 0 and stays empty; "-3" and "0" are emptied, while "3" is kept.
        if (number.Sign <= 0) {
            corrected.clear();
        }
        break;
    case ValueBox::Pit:
        if (number.Sign == 0) {
            corrected.clear();
        } else if (number.Above99) {
            corrected = "99";
        }
        break;
    }
    // The field is built from the corrected text, not the typed one.
    return {corrected, FieldOf(ValueKey(box), corrected)};
}

std::string LeaveValueBox(SoundLineRecord& record, ValueBox box, std::string_view text) {
    ValueBoxResult result = CorrectValueBox(box, text);
    ValueField(record, box) = std::move(result.Field);
    // A cleared value must not come back from a repeat of it that the line keeps as text (a
    // second "RAD20" after "RAD10"): the rebuilt line would read it in place of the blank field.
    // The line codec keeps the repeated values in ExtraAfterValues; those of this key go. A word
    // that merely holds the key ("RADIO", "ECHO") is no value and stays wherever it is kept.
    if (result.Text.empty())
        record.ExtraAfterValues = WithoutValuesOf(record.ExtraAfterValues, ValueKey(box));
    return result.Text;
}

void ClickFlagBox(FlagBoxes& boxes, SoundLineRecord& record, LineFlag flag, bool ticked) {
    switch (flag) {
    case LineFlag::P:
        boxes.P = ticked;
        break;
    case LineFlag::V:
        boxes.V = ticked;
        break;
    case LineFlag::R:
        boxes.R = ticked;
        // Only ticking clears the partner box; unticking R leaves N unticked rather than ticking
        // it.
        if (ticked) {
            boxes.N = false;
        }
        break;
    case LineFlag::N:
        boxes.N = ticked;
        if (ticked) {
            boxes.R = false;
        }
        break;
    case LineFlag::L:
        boxes.L = ticked;
        break;
    }
    // All four slots are rewritten from the boxes on every click. If R and N were both set on
    // entry, R wins the shared slot.
    record.FlagP = Fit(boxes.P ? "P" : "", FlagSlotWidth);
    record.FlagV = Fit(boxes.V ? "V" : "", FlagSlotWidth);
    record.FlagRN = Fit(boxes.R ? "R" : (boxes.N ? "N" : ""), FlagSlotWidth);
    record.FlagL = Fit(boxes.L ? "L" : "", FlagSlotWidth);
}

FlagBoxes FlagBoxesOf(const SoundLineRecord& record) {
    FlagBoxes boxes;
    boxes.P = !IsBlank(record.FlagP);
    boxes.V = !IsBlank(record.FlagV);
    boxes.L = !IsBlank(record.FlagL);
    if (!IsBlank(record.FlagRN)) {
        // Only the exact text "R " ticks R; any other non-blank content of the shared slot ticks
        // N.
        boxes.R = record.FlagRN == "R ";
        boxes.N = !boxes.R;
    }
    return boxes;
}

std::string ComparisonText(std::string_view installedView, std::string_view currentView) {
    std::string text(installedView);
    text += "\r\n";
    text += currentView;
    return text;
}

std::optional<std::string> AcceptValues(std::vector<std::string>& currentLines, int index,
                                        const SoundLineRecord& record) {
    if (index < 0 || static_cast<std::size_t>(index) >= currentLines.size()) {
        return std::nullopt;
    }
    currentLines[static_cast<std::size_t>(index)] = RebuildSoundLine(record);
    return FixedFieldView(record);
}

std::optional<RestoredLine> RestoreOriginalLine(std::vector<std::string>& currentLines,
                                                const std::vector<std::string>& installedLines,
                                                int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= currentLines.size() ||
        static_cast<std::size_t>(index) >= installedLines.size()) {
        return std::nullopt;
    }
    const std::size_t i = static_cast<std::size_t>(index);
    RestoredLine restored;
    // Changed is taken before the copy, because afterwards the two lines are equal.
    restored.Changed = currentLines[i] != installedLines[i];
    currentLines[i] = installedLines[i];

    // InstalledView and CurrentView are parsed from equal text after the copy.
    restored.InstalledView = FixedFieldView(ParseSoundLine(installedLines[i]));
    restored.Record = ParseSoundLine(currentLines[i]);
    restored.CurrentView = FixedFieldView(restored.Record);
    restored.Comparison = ComparisonText(restored.InstalledView, restored.CurrentView);
    restored.NameField = restored.Record.NameField;
    restored.Flags = FlagBoxesOf(restored.Record);
    return restored;
}

MessageText RestoreLineQuestion() {
    return {{"Restore Original line", "Restaurer la ligne d'origine"},
            {"Line", "Ligne"},
            MessageIconKind::Question,
            MessageButtonsKind::YesNo};
}

std::optional<std::string> ClipboardLine(const std::vector<std::string>& currentLines, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= currentLines.size()) {
        return std::nullopt;
    }
    return currentLines[static_cast<std::size_t>(index)];
}

} // namespace bruitel
