/*
 * Builds a repeatable test fixture. From the options and a seed it plans a sound table with
 * notable edge-case lines, an installed table, doubles, objects, WAD lists and sample files, then
 * writes them into a level-editor tree and a program folder. Plan() does all the deciding in
 * memory and returns a FixtureReport. Build() calls Plan(), fills in the paths and writes each
 * file, keeping the first write error and skipping the writes after it. PlanTable draws the same
 * random values for every sound whatever its role, so a seed always gives the same lines, and
 * later steps read the plan's Roles to keep notable lines out of their picks.
 */
#include "FixtureBuilder.h"

#include "WavWriter.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/HelpTexts.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/RecordFile.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <system_error>

namespace bruitel::testing {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Report helpers

bool GeneratedSound::IsGlobal() const {
    // A sound is global when it carries the letter "g"; PlanTable gives it to the sounds whose id
    // % 13 is 4.
    return HasTag("g");
}

bool GeneratedSound::HasTag(std::string_view letter) const {
    // The letter must equal a whole tag; a tag that merely contains it does not count.
    return std::find(Tags.begin(), Tags.end(), letter) != Tags.end();
}

// The lines in table order, one per sound.
std::vector<std::string> FixtureReport::SoundLines() const {
    std::vector<std::string> lines;
    lines.reserve(Sounds.size());
    for (const GeneratedSound& sound : Sounds) {
        lines.push_back(sound.Line);
    }
    return lines;
}

// Samples count as good unless the bad-sample pass in Plan marked them; the order follows
// SampleFiles.
std::vector<std::string> FixtureReport::GoodSamples() const {
    std::vector<std::string> names;
    for (const SampleFileInfo& sample : SampleFiles) {
        if (sample.Good) {
            names.push_back(sample.Name);
        }
    }
    return names;
}

std::vector<std::string> FixtureReport::BadSamples() const {
    std::vector<std::string> names;
    for (const SampleFileInfo& sample : SampleFiles) {
        if (!sample.Good) {
            names.push_back(sample.Name);
        }
    }
    return names;
}

// Points into SampleFiles, so it holds only until that vector changes; nullptr when no name is
// equal.
const SampleFileInfo* FixtureReport::FindSample(std::string_view name) const {
    for (const SampleFileInfo& sample : SampleFiles) {
        if (sample.Name == name) {
            return &sample;
        }
    }
    return nullptr;
}

// Points into Wads, with the same limits as FindSample; the WAD name must match with its case.
const WadFiles* FixtureReport::FindWad(std::string_view wadName) const {
    for (const WadFiles& wad : Wads) {
        if (wad.WadName == wadName) {
            return &wad;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Generation

namespace {

// A small deterministic generator (splitmix64), so a seed always gives the same table.
class Rng {
public:
    // The seed is the starting state; each Next advances it by a fixed step, so a draw depends
    // only on the seed and the number of draws before it.
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Reduces by modulo, so bound must be positive: Below(3) gives 0, 1 or 2.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    // Percent(45) is true when a draw from 0 to 99 is under 45.
    bool Percent(int chance) { return Below(100) < chance; }

private:
    std::uint64_t m_state;
};

// SoundName takes a word by id % 20 and an action by a mix of id / 20 and id % 20.
constexpr std::array<const char*, 20> Words = {
    "DOOR", "LARA", "WATER", "FIRE",  "ROCK",  "BAT", "WOLF",    "GUN",  "SWITCH", "TRAP",
    "BOAT", "BIRD", "CHAIN", "LEVER", "SPIKE", "RAT", "BOULDER", "GATE", "TORCH",  "DART"};
constexpr std::array<const char*, 20> Actions = {
    "OPEN",  "CLOSE", "STEP",   "HIT",  "FALL", "SPLASH", "ROAR", "SHOT", "CLICK", "BREAK",
    "SLIDE", "SWING", "SCRAPE", "BURN", "DIE",  "JUMP",   "LAND", "PULL", "PUSH",  "IDLE"};

constexpr std::array<const char*, 2> LongNames = {"AMBIENCE_UNDERWATER_LOOPING",
                                                  "ENVIRONMENT_WIND_HOWLING_FAR"};

// Sound IDs of the notable lines; none is a protected ID.
constexpr std::array<int, 2> LongNameIds = {45, 301};
constexpr std::array<int, 2> LongSampleListIds = {77, 251};
constexpr std::array<int, 2> NoSampleIds = {150, 340};
constexpr int BothRAndNId = 33;
constexpr int NegativePitchId = 20;
constexpr int SingleDigitId = 64;
constexpr int TaggedTrailingId = 90;
constexpr int UntaggedTrailingId = 91;
constexpr int FlagEndingTagId = 122;
constexpr int LastSampleEndsLineId = 7;

constexpr const char* FlagEndingLetter = "ZAP"; // the last built-in letter

struct BadSampleSpec {
    const char* Name;
    const char* Fault;
};
// Each of these names gets a damaged file in Build; Fault is the reason the report records for it.
constexpr std::array<BadSampleSpec, 4> BadSampleSpecs = {{
    {"stereo01", "stereo"},
    {"rate4401", "44100 Hz"},
    {"listck01", "LIST chunk before data"},
    {"short001", "20-byte file"},
}};
constexpr const char* EightBitSample = "good8bit"; // 8-bit PCM: passes the header test
// Named by lines but never written to disk.
constexpr std::array<const char*, 2> MissingSampleNames = {"missng01", "missng02"};
constexpr const char* UnusedSample = "unused01";      // on disk, named by no line
constexpr const char* UnusedUpperSample = "unused02"; // the same, file name in capitals

enum class Style { Canonical, SingleTabs, Blanks, FlagsFirst };

// How WriteLine lays out one sound line, decided per sound beside its content.
struct LineShape {
    Style Layout = Style::Canonical;
    bool OneDigitValues = false;
    bool TagsRunTogether = false; // "#ca#A"
    bool TrailingBlanks = false;
    bool EmptyWithTab = false; // a protected line "NAME:" followed by a TAB
};

// Ordinary sounds are free for the later random picks; Protected and Special ones are kept out of
// them.
enum class Role { Ordinary, Protected, Special };

// The cast through unsigned char keeps bytes above 0x7F valid arguments for tolower; toupper below
// is handled the same way.
std::string ToLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string ToUpper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// An entry for a sample file that is put on disk outside the pass over the lines' samples.
SampleFileInfo SampleOnDisk(std::string name, std::string fileName) {
    SampleFileInfo info;
    info.Name = std::move(name);
    info.FileName = std::move(fileName);
    return info;
}

// Drops the sign and pads to two digits: -5 gives "05", 7 gives "07", and 123 stays "123"; callers
// add the minus themselves.
std::string TwoDigits(int value) {
    const int v = value < 0 ? -value : value;
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Pads with zeros on the left to three digits: 7 gives "007", and 1234 stays as it is.
std::string ThreeDigits(int value) {
    std::string digits = std::to_string(value);
    while (digits.size() < 3) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

// Pads with blanks or cuts to exactly width characters.
std::string FixedWidth(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// For id 47: Words[7] is GUN and Actions[(2 + 21) % 20] is Actions[3], HIT, giving GUN_HIT. The
// names repeat every 400 ids, so from 400 on the id is appended to keep them distinct.
std::string SoundName(int id) {
    std::string name = std::string(Words[id % 20]) + "_" + Actions[(id / 20 + 3 * (id % 20)) % 20];
    if (id >= 400) {
        name += "_" + std::to_string(id);
    }
    return name;
}

// For id 47 and index 1 this gives the word cut to four lower-case letters, here "gun", then "047"
// and "b": gun047b.
std::string SampleName(int id, int index) {
    std::string base = ToLower(Words[id % 20]).substr(0, 4);
    return base + ThreeDigits(id) + static_cast<char>('a' + index);
}

// A negative value keeps a two-digit size after "-", so PIT -5 gives "PIT-05"; with oneDigit, 8
// gives "VOL8" instead of "VOL08".
std::string ValueToken(const char* key, int value, bool oneDigit) {
    if (value < 0) {
        return std::string(key) + "-" + TwoDigits(value);
    }
    if (oneDigit && value < 10) {
        return std::string(key) + std::to_string(value);
    }
    return std::string(key) + TwoDigits(value);
}

// Values come in the order VOL, CH, PIT, RAD; only VOL and PIT follow oneDigit.
std::vector<std::string> ValueTokens(const GeneratedSound& sound, bool oneDigit) {
    std::vector<std::string> tokens;
    if (sound.Vol) {
        tokens.push_back(ValueToken("VOL", *sound.Vol, oneDigit));
    }
    if (sound.Ch) {
        tokens.push_back(ValueToken("CH", *sound.Ch, false));
    }
    if (sound.Pit) {
        tokens.push_back(ValueToken("PIT", *sound.Pit, oneDigit));
    }
    if (sound.Rad) {
        tokens.push_back(ValueToken("RAD", *sound.Rad, false));
    }
    return tokens;
}

// Each flag character becomes its own token.
std::vector<std::string> FlagTokens(const GeneratedSound& sound) {
    std::vector<std::string> tokens;
    for (char flag : sound.Flags) {
        tokens.emplace_back(1, flag);
    }
    return tokens;
}

std::vector<std::string> TagTokens(const GeneratedSound& sound) {
    std::vector<std::string> tokens;
    for (const std::string& tag : sound.Tags) {
        tokens.push_back("#" + tag);
    }
    return tokens;
}

// Joins the non-empty segments with a separator.
std::string JoinSegments(const std::vector<std::string>& segments, std::string_view separator) {
    std::vector<std::string> kept;
    for (const std::string& segment : segments) {
        if (!segment.empty()) {
            kept.push_back(segment);
        }
    }
    return Join(kept, separator);
}

// The program's own layout: name, TABs, samples, TABs, each value and the flag slots followed
// by a TAB, then the tags.
std::string CanonicalLine(const GeneratedSound& sound) {
    std::string line = sound.Name + ":";
    const std::size_t nameLength = line.size();
    // The number of TABs after the name depends on its length with the colon: under 8 gives 3,
    // under 16 gives 2, else 1; "GUN_HIT:" has 8 characters and gets 2.
    line.append(nameLength < 8 ? 3 : nameLength < 16 ? 2 : 1, '\t');
    const std::string samples = Join(sound.Samples, " ");
    line += samples;
    // The samples get 4 to 1 TABs by the same kind of steps of 8 characters.
    line.append(samples.size() < 8    ? 4
                : samples.size() < 16 ? 3
                : samples.size() < 24 ? 2
                                      : 1,
                '\t');
    auto slot = [&](char flag) { return sound.Flags.find(flag) != std::string::npos; };
    std::string flags;
    // Each flag has a fixed two-character slot, in the order P, V, N-or-R, L; N wins when both N
    // and R are set, and trailing blanks are dropped so the flag text ends on a flag.
    flags += slot('P') ? "P " : "  ";
    flags += slot('V') ? "V " : "  ";
    flags += slot('N') ? "N " : slot('R') ? "R " : "  ";
    flags += slot('L') ? "L " : "  ";
    while (!flags.empty() && flags.back() == ' ') {
        flags.pop_back();
    }
    // Each value field is followed by a TAB even when empty, so the fields keep their places; the
    // tags follow the last TAB.
    line += (sound.Vol ? ValueToken("VOL", *sound.Vol, false) : "") + "\t";
    line += flags + "\t";
    line += (sound.Ch ? ValueToken("CH", *sound.Ch, false) : "") + "\t";
    line += (sound.Pit ? ValueToken("PIT", *sound.Pit, false) : "") + "\t";
    line += (sound.Rad ? ValueToken("RAD", *sound.Rad, false) : "") + "\t";
    line += Join(TagTokens(sound), " ");
    return line;
}

std::string WriteLine(const GeneratedSound& sound, const LineShape& shape) {
    // A sound without samples is written as its name and colon, plus a TAB when EmptyWithTab is
    // set; layout, values and tags are then ignored.
    if (sound.Samples.empty()) {
        return sound.Name + ":" + (shape.EmptyWithTab ? "\t" : "");
    }
    const std::string samples = Join(sound.Samples, " ");
    // Tags run together give "#ca#A", as LineShape notes.
    const std::string tags = Join(TagTokens(sound), shape.TagsRunTogether ? "" : " ");
    std::string line;
    switch (shape.Layout) {
    case Style::Canonical:
        line = CanonicalLine(sound);
        break;
    case Style::SingleTabs: {
        const std::string values = Join(ValueTokens(sound, shape.OneDigitValues), " ");
        const std::string flags = Join(FlagTokens(sound), " ");
        // Without tags the flags go before the values, so that a flag never ends the line.
        line = tags.empty() ? JoinSegments({sound.Name + ":", samples, flags, values}, "\t")
                            : JoinSegments({sound.Name + ":", samples, values, flags, tags}, "\t");
        break;
    }
    case Style::Blanks: {
        const std::string values = Join(ValueTokens(sound, shape.OneDigitValues), "  ");
        const std::string flags = Join(FlagTokens(sound), "\t");
        // As in the SingleTabs case, the flags go before the values when there are no tags.
        const std::string rest = tags.empty() ? JoinSegments({flags, values}, "   ")
                                              : JoinSegments({values, flags, tags}, "   ");
        // One blank separates the name and the samples, and two separate the samples from the
        // rest.
        line = sound.Name + ": " + samples + (rest.empty() ? "" : "  " + rest);
        break;
    }
    case Style::FlagsFirst: {
        const std::string values = Join(ValueTokens(sound, shape.OneDigitValues), "\t");
        const std::string flags = Join(FlagTokens(sound), "\t");
        const std::string rest = JoinSegments({flags, values, tags}, "\t");
        line = sound.Name + ":\t\t" + samples + (rest.empty() ? "" : "\t\t" + rest);
        break;
    }
    }
    // The three blanks go after any layout, after the tags if there are any.
    if (shape.TrailingBlanks) {
        line += "   ";
    }
    return line;
}

// Everything decided about the table before anything is written.
struct TablePlan {
    // Sounds, Shapes and Roles are parallel: index i in each holds sound id i.
    std::vector<GeneratedSound> Sounds;
    std::vector<LineShape> Shapes;
    std::vector<Role> Roles;
    NotableSounds Notable;
    std::vector<std::string> BadReferenced; // bad and 8-bit samples named by a line
    // Missing samples named by a line, which never get a file.
    std::vector<std::string> MissingReferenced;
};

bool Contains(const auto& range, int value) {
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

std::string PickTag(Rng& rng, const std::vector<WadReference>& builtIn,
                    const std::vector<WadReference>& user) {
    // 45 of 100 draws take a user letter, weighted to the first ones: 40, 25, 20 and 15 out of 100
    // for indexes 0 to 3, clamped to the last user letter.
    if (rng.Percent(45)) {
        const int r = rng.Below(100);
        const std::size_t index = r < 40 ? 0 : r < 65 ? 1 : r < 85 ? 2 : 3;
        return user[std::min(index, user.size() - 1)].Letter;
    }
    // Every built-in letter but the last, which is kept for the one line that needs it.
    return builtIn[static_cast<std::size_t>(rng.Below(static_cast<int>(builtIn.size()) - 1))]
        .Letter;
}

TablePlan PlanTable(const FixtureOptions& options) {
    TablePlan plan;
    // A negative SoundCount gives an empty table.
    const int count = std::max(0, options.SoundCount);
    const std::vector<WadReference> builtIn = GenerateBuiltInReferences();
    const std::vector<WadReference> user = GenerateUserReferences();
    Rng rng(options.Seed);

    // Notable ids get fixed content below; they are marked Special so that the later random picks
    // leave them alone.
    auto isSpecial = [](int id) {
        return Contains(LongNameIds, id) || Contains(LongSampleListIds, id) ||
               Contains(NoSampleIds, id) || id == BothRAndNId || id == NegativePitchId ||
               id == SingleDigitId || id == TaggedTrailingId || id == UntaggedTrailingId ||
               id == FlagEndingTagId || id == LastSampleEndsLineId;
    };

    for (int id = 0; id < count; ++id) {
        GeneratedSound sound;
        sound.Id = id;
        LineShape shape;
        Role role = Role::Ordinary;
        // Protected ids become empty lines only with ProtectedAsEmpty; otherwise they are handled
        // like any other id.
        if (options.ProtectedAsEmpty && Contains(FixtureProtectedIds, id)) {
            role = Role::Protected;
        } else if (isSpecial(id)) {
            role = Role::Special;
        }

        // Draw every random choice for every sound, so that one sound's role does not
        // change the others.
        const int sampleCount = 1 + rng.Below(3);
        const bool hasVol = rng.Percent(85);
        const bool hasCh = rng.Percent(50);
        const bool hasPit = rng.Percent(25);
        const bool negativePit = rng.Percent(33);
        const bool hasRad = rng.Percent(65);
        const int vol = rng.Below(100), ch = rng.Below(21), pit = 1 + rng.Below(20),
                  rad = rng.Below(100);
        const bool flagP = rng.Percent(20), flagV = rng.Percent(20), flagL = rng.Percent(15);
        const int rn = rng.Below(100);
        const bool tagged = rng.Percent(75);
        const int tagCount = 1 + rng.Below(3);
        std::vector<std::string> tagDraws;
        // Three letters are drawn every time, though tagCount may use fewer, to keep the draw
        // count the same for each sound.
        for (int k = 0; k < 3; ++k) {
            tagDraws.push_back(PickTag(rng, builtIn, user));
        }
        const int styleDraw = rng.Below(4);

        sound.Name = SoundName(id);
        if (role == Role::Protected) {
            // A protected sound is renamed UNUSED_ plus its three-digit id and has no samples, so
            // WriteLine writes only the name and colon; even ids add a TAB.
            sound.Name = "UNUSED_" + ThreeDigits(id);
            sound.Protected = true;
            shape.EmptyWithTab = (id % 2) == 0;
            sound.Line = WriteLine(sound, shape);
            plan.Sounds.push_back(std::move(sound));
            plan.Shapes.push_back(shape);
            plan.Roles.push_back(role);
            // Its draws were already made above, so leaving early here does not shift the draws of
            // the sounds after it.
            continue;
        }

        for (int k = 0; k < sampleCount; ++k) {
            sound.Samples.push_back(SampleName(id, k));
        }
        if (hasVol) {
            sound.Vol = vol;
        }
        if (hasCh) {
            sound.Ch = ch;
        }
        if (hasPit) {
            // Pitch is 1 to 20, negated for a third of the draws.
            sound.Pit = negativePit ? -pit : pit;
        }
        if (hasRad) {
            sound.Rad = rad;
        }
        if (flagP) {
            sound.Flags += 'P';
        }
        if (flagV) {
            sound.Flags += 'V';
        }
        // R for draws 0 to 19, N for 20 to 29, neither otherwise, so random lines never carry
        // both.
        if (rn < 20) {
            sound.Flags += 'R';
        } else if (rn < 30) {
            sound.Flags += 'N';
        }
        if (flagL) {
            sound.Flags += 'L';
        }
        // Sounds with id % 13 of 4 get "g" as their only tag, whether or not the draw said tagged.
        if (id % 13 == 4) {
            sound.Tags = {"g"};
        } else if (tagged) {
            for (int k = 0; k < tagCount; ++k) {
                // A letter drawn twice is added only once.
                if (!sound.HasTag(tagDraws[static_cast<std::size_t>(k)])) {
                    sound.Tags.push_back(tagDraws[static_cast<std::size_t>(k)]);
                }
            }
        }
        shape.Layout = static_cast<Style>(styleDraw);
        shape.TagsRunTogether = shape.Layout == Style::Blanks && id % 8 == 2;

        // The notable lines.
        if (Contains(LongNameIds, id)) {
            sound.Name = LongNames[id == LongNameIds[0] ? 0 : 1];
            // The canonical layout, whose TAB counts step down for long names.
            shape.Layout = Style::Canonical;
            plan.Notable.LongName.push_back(id);
        }
        if (Contains(LongSampleListIds, id)) {
            sound.Samples.clear();
            // Five samples for the first id of the pair and six for the second.
            const int many = id == LongSampleListIds[0] ? 5 : 6;
            for (int k = 0; k < many; ++k) {
                sound.Samples.push_back(SampleName(id, k));
            }
            plan.Notable.LongSampleList.push_back(id);
        }
        if (Contains(NoSampleIds, id)) {
            GeneratedSound bare;
            bare.Id = id;
            bare.Name = sound.Name;
            // The sound keeps only its id and name, with no samples, values, flags or tags, so
            // WriteLine writes "NAME:" alone.
            sound = std::move(bare);
            plan.Notable.NoSamples.push_back(id);
        }
        if (id == BothRAndNId) {
            // Both R and N, which the random draws never give.
            sound.Flags = "RN";
            shape.Layout = Style::SingleTabs;
            plan.Notable.BothRAndN = id;
        }
        if (id == NegativePitchId) {
            // Written as "PIT-05".
            sound.Pit = -5;
            plan.Notable.NegativePitch = id;
        }
        if (id == SingleDigitId) {
            // Written as "VOL8" and "PIT7", since OneDigitValues is set.
            sound.Vol = 8;
            sound.Pit = 7;
            shape.Layout = Style::SingleTabs;
            shape.OneDigitValues = true;
            plan.Notable.SingleDigitValues = id;
        }
        if (id == TaggedTrailingId) {
            // Two tags, and trailing blanks after them.
            sound.Tags = {"ca", "A"};
            shape.TrailingBlanks = true;
            plan.Notable.TaggedTrailingBlanks = id;
        }
        if (id == UntaggedTrailingId) {
            sound.Tags.clear();
            // Without tags the SingleTabs layout ends on its values, so a VOL is made sure of
            // before the trailing blanks.
            sound.Vol = sound.Vol.value_or(40);
            shape.Layout = Style::SingleTabs;
            shape.TrailingBlanks = true;
            plan.Notable.UntaggedTrailingBlanks = id;
        }
        if (id == FlagEndingTagId) {
            // The last built-in letter, which PickTag never draws, so only this line carries it.
            sound.Tags = {FlagEndingLetter, user.front().Letter};
            shape.Layout = Style::SingleTabs;
            plan.Notable.FlagEndingTag = id;
        }
        if (id == LastSampleEndsLineId) {
            // Everything after the samples is cleared, so that the last sample is the last text on
            // the line.
            sound.Vol.reset();
            sound.Ch.reset();
            sound.Pit.reset();
            sound.Rad.reset();
            sound.Flags.clear();
            sound.Tags.clear();
            shape.Layout = Style::Blanks;
            plan.Notable.LastSampleEndsLine = id;
        }
        // A flag needs something after it; a value gives it that.
        if (!sound.Flags.empty() && !sound.Vol && !sound.Ch && !sound.Pit && !sound.Rad) {
            sound.Vol = 50;
        }
        if (sound.IsGlobal()) {
            plan.Notable.Global.push_back(id);
        }
        plan.Sounds.push_back(std::move(sound));
        plan.Shapes.push_back(shape);
        plan.Roles.push_back(role);
    }

    // True only for ids inside the table that are still Ordinary; the extras loop below turns more
    // lines Special.
    auto ordinary = [&](int id) {
        return id >= 0 && id < count && plan.Roles[static_cast<std::size_t>(id)] == Role::Ordinary;
    };

    // Doubles: some sounds take the samples of the sound before them.
    std::set<int> doubled;
    // Ids 11, 34, 57 and so on copy the samples of the id before them when both are ordinary, and
    // both ids of each pair are kept as doubles.
    for (int id = 11; id < count; id += 23) {
        if (ordinary(id) && ordinary(id - 1)) {
            plan.Sounds[static_cast<std::size_t>(id)].Samples =
                plan.Sounds[static_cast<std::size_t>(id - 1)].Samples;
            doubled.insert(id);
            doubled.insert(id - 1);
        }
    }

    // Bad, 8-bit and missing samples go on untagged ordinary lines, so that the WADs of the
    // fixture build without meeting them.
    std::vector<std::string> extras;
    for (const BadSampleSpec& bad : BadSampleSpecs) {
        extras.push_back(bad.Name);
    }
    extras.push_back(EightBitSample);
    for (const char* missing : MissingSampleNames) {
        extras.push_back(missing);
    }
    std::size_t next = 0;
    // The walk starts at sound 200 and wraps, so a table under 200 sounds starts at 200 % count;
    // it stops when every extra is placed or every sound is tried.
    for (int step = 0; step < count && next < extras.size(); ++step) {
        const int id = (200 + step) % count;
        GeneratedSound& sound = plan.Sounds[static_cast<std::size_t>(id)];
        // Doubles are passed over as well, so each extra sample appears on one line only.
        if (!ordinary(id) || !sound.Tags.empty() || doubled.count(id) != 0) {
            continue;
        }
        // A line with fewer than three samples gets the extra added at the end; a longer one has
        // its last sample replaced.
        if (sound.Samples.size() < 3) {
            sound.Samples.push_back(extras[next]);
        } else {
            sound.Samples.back() = extras[next];
        }
        plan.Roles[static_cast<std::size_t>(id)] = Role::Special;
        // The first five extras, the four damaged ones and the 8-bit one, count as bad-referenced;
        // the last two count as missing.
        if (next < BadSampleSpecs.size() + 1) {
            plan.BadReferenced.push_back(extras[next]);
        } else {
            plan.MissingReferenced.push_back(extras[next]);
        }
        ++next;
    }

    for (std::size_t i = 0; i < plan.Sounds.size(); ++i) {
        // The lines are written only now, after the doubles and extras changed samples; the
        // protected lines get the same text again.
        plan.Sounds[i].Line = WriteLine(plan.Sounds[i], plan.Shapes[i]);
        if (doubled.count(static_cast<int>(i)) != 0) {
            plan.Notable.Doubles.push_back(static_cast<int>(i));
        }
    }
    return plan;
}

// Doubles records: one per non-global sound that shares a sample with another sound; the
// first of each group may take a letter from a SAM load, the others never do.
std::vector<DoubleRecord> PlanDoubles(const std::vector<GeneratedSound>& sounds) {
    // Maps each sample to the ids using it, each id once and in ascending order: the sounds are
    // walked in id order, and a repeat within one sound is caught by checking the last entry.
    std::map<std::string, std::vector<int>> users;
    for (const GeneratedSound& sound : sounds) {
        for (const std::string& sample : sound.Samples) {
            std::vector<int>& ids = users[sample];
            if (ids.empty() || ids.back() != sound.Id) {
                ids.push_back(sound.Id);
            }
        }
    }
    std::vector<DoubleRecord> records;
    for (const GeneratedSound& sound : sounds) {
        if (sound.IsGlobal()) {
            continue;
        }
        bool shared = false, withGlobal = false, firstOfGroup = true;
        for (const std::string& sample : sound.Samples) {
            for (int other : users[sample]) {
                if (other == sound.Id) {
                    continue;
                }
                shared = true;
                const GeneratedSound& partner = sounds[static_cast<std::size_t>(other)];
                // Sharing with a global sound sets GEN but does not stop this sound from being
                // first of its group.
                if (partner.IsGlobal()) {
                    withGlobal = true;
                } else if (other < sound.Id) {
                    firstOfGroup = false;
                }
            }
        }
        if (!shared) {
            continue;
        }
        DoubleRecord record;
        record.SoundId = sound.Id;
        record.ApplyMark = firstOfGroup ? "OK " : "   ";
        record.GenMark = withGlobal ? "GEN" : "   ";
        // The name field is padded or cut to 24 characters, and the samples, each followed by a
        // blank, to 32.
        record.NameField = FixedWidth(sound.Name + ":", 24);
        std::string samples;
        for (const std::string& sample : sound.Samples) {
            samples += sample + " ";
        }
        record.SampleField = FixedWidth(samples, 32);
        record.Letters = Join(TagTokens(sound), " ");
        records.push_back(std::move(record));
    }
    return records;
}

// Picks the first ordinary sound at or after `from` that passes `accept` and is not taken yet.
int PickSound(const TablePlan& plan, int from, std::set<int>& taken, auto accept) {
    const int count = static_cast<int>(plan.Sounds.size());
    for (int step = 0; step < count; ++step) {
        const int id = (from + step) % count;
        const auto index = static_cast<std::size_t>(id);
        if (plan.Roles[index] != Role::Ordinary || taken.count(id) != 0 ||
            !accept(plan.Sounds[index])) {
            continue;
        }
        taken.insert(id);
        return id;
    }
    return -1;
}

struct ObjectSpec {
    const char* Type; // index into the type table below
    const char* Name;
    int Word; // sounds whose name starts with this word; -1 for fixed IDs
    std::vector<int> FixedIds;
};

struct ObjectTypeSpec {
    const char* Key;
    const char* English;
    const char* French; // Windows-1252
};

// The French names hold single Windows-1252 bytes, as they appear in the object table text.
const std::array<ObjectTypeSpec, 5> ObjectTypes = {{
    {"lara", "Lara", "Lara"},
    {"enemies", "Enemies", "Ennemis"},
    {"traps", "Traps", "Pi\xE8ges"},
    {"lights", "Lights", "Lumi\xE8res"},
    {"doors", "Doors and ambience", "Portes et ambiance"},
}};

std::vector<GeneratedObject> PlanObjects(int soundCount) {
    std::vector<int> ambience;
    for (int id = 300; id < 320; ++id) {
        ambience.push_back(id);
    }
    // An object with a Word gets the ids word, word + 20 and so on, up to six inside the table;
    // these are sounds whose names start with that word, since SoundName picks the word by id %
    // 20.
    const std::vector<ObjectSpec> specs = {
        {"lara", "Lara", -1, {0, 1, 21, 41}}, // sound 0 first: a WAS load tags none of them
        {"enemies", "Wolf", 6, {}},
        {"enemies", "Bat", 5, {}},
        {"enemies", "Rat_giant", 15, {}},
        {"traps", "Boulder", 16, {}},
        {"traps", "Spikes", 14, {}},
        {"traps", "Flame (big)", 3, {}},
        {"traps", "FIRE_LOOP", 3, {}},
        {"traps", "fire_loop", 3, {}},
        {"traps", "Dart_emitter", 19, {}},
        {"lights", "Torch", -1, {104, 105}},
        {"doors", "Door", 0, {}},
        {"doors", "Gate", 17, {}},
        {"doors", "Ambience", -1, ambience}, // the most IDs an object may have
    };
    std::vector<GeneratedObject> objects;
    for (const ObjectSpec& item : specs) {
        GeneratedObject object;
        for (const ObjectTypeSpec& type : ObjectTypes) {
            if (std::string_view(type.Key) == item.Type) {
                object.EnglishType = type.English;
                object.FrenchType = type.French;
            }
        }
        object.Name = item.Name;
        if (item.Word >= 0) {
            for (int id = item.Word; id < soundCount && object.SoundIds.size() < 6; id += 20) {
                object.SoundIds.push_back(id);
            }
        } else {
            for (int id : item.FixedIds) {
                // Fixed ids beyond the table are dropped.
                if (id < soundCount) {
                    object.SoundIds.push_back(id);
                }
            }
        }
        // A name with a parenthesis or with LOOP in capitals is not Listed; fire_loop in lower
        // case stays listed.
        object.Listed = object.Name.find('(') == std::string::npos &&
                        object.Name.find("LOOP") == std::string::npos;
        // An object left with no sound is dropped, so small tables give fewer objects.
        if (!object.SoundIds.empty()) {
            objects.push_back(std::move(object));
        }
    }
    return objects;
}

std::vector<std::string> ObjectTableLines(const std::vector<GeneratedObject>& objects) {
    std::vector<std::string> lines = {
        "** Object table: type headers and then the objects with their "
        "sound IDs"};
    std::string currentType;
    for (const GeneratedObject& object : objects) {
        // A type header is written whenever the type differs from the object before, so each type
        // must stay together in the specs.
        if (object.EnglishType != currentType) {
            currentType = object.EnglishType;
            lines.push_back("* " + object.EnglishType + " / " + object.FrenchType);
        }
        lines.push_back(FormatObjectLine(object.Name, object.SoundIds));
    }
    lines.push_back("** end of the table");
    return lines;
}

std::vector<std::string> ScriptLines() {
    return {
        "; Level script of the demo levels",
        "[Options]",
        "LoadSave= ENABLED",
        "[Level]",
        "Name= Castle of the demo",
        "TriggerGroup= 1, $2000, 12, $5000, 3",
        "TriggerGroup= 2, $2000, 14, $2000, 15",
        "GlobalTrigger= 1, IGNORE, GT_KEYPAD_ON, 1",
        "Organizer= 1, FO_ENABLED, 0, 1",
        "; TriggerGroup= 9, $9000, 1 is a comment",
        "[Level]",
        "Name= Temple, upper halls",
        "triggergroup= 1, $8000, 4, $9000, 2",
        "Organizer= 1, FO_LOOP, 0, 2",
        "Organizer= 2, FO_ENABLED, 0, 3",
    };
}

// Every line ends with CRLF, the last one included.
std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Adds the platform separator unless the text already ends in "/" or "\", so the result always
// ends with a separator; an empty path gives the separator alone.
std::string FolderText(const fs::path& folder) {
    std::string text = PathUtf8(folder);
    if (text.empty() || (text.back() != '/' && text.back() != '\\')) {
        text += static_cast<char>(fs::path::preferred_separator);
    }
    return text;
}

struct WadSpec {
    const char* WadName; // as the reference names it
    const char* WadFile; // on disk
    const char* SamFile; // nullptr: none
    const char* WasFile;
    std::vector<const char*> Objects; // WAS items
};

} // namespace

// 42 references, numbered from 01: the letter at index i gets a title with i + 1 as two digits and
// the WAD name LEVEL plus the same number; index 6, letter H, gets a title with a comma.
std::vector<WadReference> GenerateBuiltInReferences() {
    const std::vector<std::string> letters = {"A",   "B",   "C",   "D",   "E",   "F",
                                              "H",   "I",   "J",   "K",   "M",   "O",
                                              "Q",   "S",   "T",   "U",   "W01", "W02",
                                              "W03", "W04", "W05", "W06", "W07", "W08",
                                              "W09", "W10", "W11", "W12", "W13", "X01",
                                              "X02", "X03", "X04", "X05", "X06", "X07",
                                              "X08", "X09", "X10", "X11", "X12", FlagEndingLetter};
    std::vector<WadReference> references;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::string number = TwoDigits(static_cast<int>(i) + 1);
        WadReference reference;
        reference.Title = "Original level " + number;
        if (i == 6) {
            reference.Title += ", part 2"; // a comma inside a quoted field
        }
        reference.Letter = letters[i];
        reference.WadName = "LEVEL" + number;
        references.push_back(std::move(reference));
    }
    return references;
}

std::vector<WadReference> GenerateUserReferences() {
    return {
        {"Ch\xE2teau of the demo", "ca", "CASTLE"}, // Windows-1252 "â"
        {"Temple, upper halls", "te", "TEMPLE"},
        {"Desert ruins", "dr", "DESERT"},
        {"Mines", "mi", "mines"}, // the files on disk are in capitals
    };
}

// Runs the full plan and keeps only the sounds, so they match what Plan() reports for the same
// options.
std::vector<GeneratedSound> GenerateSounds(const FixtureOptions& options) {
    return PlanTable(options).Sounds;
}

// A title and an empty line, then the sound lines with an empty line and a section line before
// every 60th sound, 60, 120 and on, and a final empty line.
std::vector<std::string> GenerateSoundsTxtLines(const std::vector<GeneratedSound>& sounds) {
    std::vector<std::string> lines = {"SOUND TABLE OF THE DEMO LEVELS", ""};
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (i > 0 && i % 60 == 0) {
            lines.push_back("");
            lines.push_back("---- sounds " + std::to_string(i) + " and up ----");
        }
        lines.push_back(sounds[i].Line);
    }
    lines.push_back("");
    return lines;
}

// Two records: the drive of the level-editor folder, then the folder text itself.
std::string MakeFirstStartParameterText(const std::string& levelEditorFolderText) {
    std::string out;
    WriteRecord(out, {RecordField::Text(DriveOfFolder(levelEditorFolderText))});
    WriteRecord(out, {RecordField::Text(levelEditorFolderText)});
    return out;
}

std::string MakeFullParameterText(const std::string& levelEditorFolderText,
                                  const std::string& letter, const std::string& wadName) {
    // After the first-start records come six text records, eight "O" records and twelve colour
    // numbers.
    std::string out = MakeFirstStartParameterText(levelEditorFolderText);
    for (const std::string& item : {letter, wadName, std::string("E"), std::string("N"),
                                    std::string("MAX"), std::string("N")}) {
        WriteRecord(out, {RecordField::Text(item)});
    }
    for (int display = 0; display < 8; ++display) {
        WriteRecord(out, {RecordField::Text("O")});
    }
    const std::array<long long, 12> colours = {0x404040, 0xDFFFFF, 0x001020, 0xDFFFFF,
                                               0x200000, 0xDFFFFF, 0x002000, 0xDFFFFF,
                                               0x101000, 0xDFFFFF, 0xE0E0E0, 0x000000};
    for (long long colour : colours) {
        WriteRecord(out, {RecordField::Number(colour)});
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Builder

FixtureBuilder::FixtureBuilder(FixtureOptions options) : m_options(std::move(options)) {}

FixtureReport FixtureBuilder::Plan() const {
    FixtureReport report;
    TablePlan plan = PlanTable(m_options);
    const int count = static_cast<int>(plan.Sounds.size());
    report.ProtectedAsEmpty = m_options.ProtectedAsEmpty;
    // Only protected ids inside the table are reported.
    for (int id : FixtureProtectedIds) {
        if (id < count) {
            report.ProtectedIds.push_back(id);
        }
    }
    report.BuiltInReferences = GenerateBuiltInReferences();
    if (m_options.WriteUserReferences) {
        report.UserReferences = GenerateUserReferences();
    }

    // Installed table: the same lines but for a few that differ in samples, values or letters.
    std::set<int> taken;
    std::vector<std::string> installed;
    for (const GeneratedSound& sound : plan.Sounds) {
        installed.push_back(sound.Line);
    }
    // Each change picks a free ordinary sound from `from`, edits a copy and writes that copy in
    // the sound's own shape; the planned sound keeps its line, so the installed table differs from
    // Sounds.txt only at the picked ids.
    auto change = [&](int from, InstalledDifference kind, auto accept, auto edit) {
        const int id = PickSound(plan, from, taken, accept);
        if (id < 0) {
            return;
        }
        GeneratedSound original = plan.Sounds[static_cast<std::size_t>(id)];
        edit(original);
        InstalledChange changed;
        changed.Id = id;
        changed.Kind = kind;
        changed.InstalledLine = WriteLine(original, plan.Shapes[static_cast<std::size_t>(id)]);
        installed[static_cast<std::size_t>(id)] = changed.InstalledLine;
        report.InstalledChanges.push_back(std::move(changed));
    };
    const std::set<int> doubles(plan.Notable.Doubles.begin(), plan.Notable.Doubles.end());
    auto notDouble = [&](const GeneratedSound& s) { return doubles.count(s.Id) == 0; };
    // Three sample changes drop a line's last sample; doubles are left out of these picks.
    for (int from : {5, 140, 333}) {
        change(
            from, InstalledDifference::Samples,
            [&](const GeneratedSound& s) { return s.Samples.size() >= 2 && notDouble(s); },
            [](GeneratedSound& s) { s.Samples.pop_back(); });
    }
    for (int from : {8, 222}) {
        change(
            from, InstalledDifference::Values,
            [](const GeneratedSound& s) { return s.Vol.has_value(); },
            [](GeneratedSound& s) { s.Vol = (*s.Vol + 10) % 100; });
    }
    for (int from : {12, 260}) {
        change(
            from, InstalledDifference::Letters,
            [](const GeneratedSound& s) { return !s.Tags.empty() && !s.IsGlobal(); },
            [](GeneratedSound& s) { s.Tags.clear(); });
    }
    // Sorted by id, since the picks start at different points and may wrap.
    std::sort(report.InstalledChanges.begin(), report.InstalledChanges.end(),
              [](const InstalledChange& a, const InstalledChange& b) { return a.Id < b.Id; });
    report.InstalledLines = installed;

    // A WAD changes file for the first user WAD: lines applied earlier with other samples.
    if (m_options.WriteWadChanges && !report.UserReferences.empty()) {
        report.WadChangesWad = report.UserReferences.front().WadName;
        for (int from : {30, 180}) {
            // This uses the same taken set, so these lines are never among the installed changes.
            const int id = PickSound(plan, from, taken, [&](const GeneratedSound& s) {
                return !s.Samples.empty() && notDouble(s) && !s.IsGlobal();
            });
            if (id < 0) {
                continue;
            }
            // The first sample is swapped for the first sample of the next sound line.
            GeneratedSound changed = plan.Sounds[static_cast<std::size_t>(id)];
            // Searches forward from the next id and wraps, taking the first ordinary sound with
            // samples; if there is none, the line is recorded unchanged.
            for (int other = id + 1; other < id + count; ++other) {
                const GeneratedSound& donor = plan.Sounds[static_cast<std::size_t>(other % count)];
                if (plan.Roles[static_cast<std::size_t>(other % count)] == Role::Ordinary &&
                    !donor.Samples.empty()) {
                    changed.Samples.front() = donor.Samples.front();
                    break;
                }
            }
            report.WadChanges.emplace_back(
                id, WriteLine(changed, plan.Shapes[static_cast<std::size_t>(id)]));
        }
    }

    // Samples: every name a line uses, but the missing ones, plus a few nobody uses.
    std::set<std::string> seen;
    const std::set<std::string> bad(plan.BadReferenced.begin(), plan.BadReferenced.end());
    const std::set<std::string> missing(plan.MissingReferenced.begin(),
                                        plan.MissingReferenced.end());
    int sampleIndex = 0;
    for (const GeneratedSound& sound : plan.Sounds) {
        for (const std::string& name : sound.Samples) {
            // Each name once, in order of first use; missing names get no entry.
            if (!seen.insert(name).second || missing.count(name) != 0) {
                continue;
            }
            SampleFileInfo info;
            info.Name = name;
            info.Referenced = true;
            // Every seventh file is named in capitals on disk (DOOR000A.WAV for door000a).
            const bool upper = bad.count(name) == 0 && sampleIndex++ % 7 == 3;
            info.FileName = upper ? ToUpper(name) + ".WAV" : name + ".wav";
            report.SampleFiles.push_back(std::move(info));
        }
    }
    // Each bad spec marks the existing entry, or adds one when no line names the sample, so every
    // damaged file is listed.
    for (const BadSampleSpec& item : BadSampleSpecs) {
        SampleFileInfo* existing = nullptr;
        for (SampleFileInfo& info : report.SampleFiles) {
            if (info.Name == item.Name) {
                existing = &info;
            }
        }
        if (existing == nullptr) {
            report.SampleFiles.push_back(SampleOnDisk(item.Name, std::string(item.Name) + ".wav"));
            existing = &report.SampleFiles.back();
        }
        existing->Good = false;
        existing->Fault = item.Fault;
    }
    // The 8-bit file is added when no line names it.
    if (report.FindSample(EightBitSample) == nullptr) {
        report.SampleFiles.push_back(
            SampleOnDisk(EightBitSample, std::string(EightBitSample) + ".wav"));
    }
    report.SampleFiles.push_back(SampleOnDisk(UnusedSample, std::string(UnusedSample) + ".wav"));
    report.SampleFiles.push_back(
        SampleOnDisk(UnusedUpperSample, ToUpper(UnusedUpperSample) + ".WAV"));
    report.MissingSamples = plan.MissingReferenced;

    // WADs: each user reference's WAD with both lists, one with no list, one with a SAM only.
    const std::vector<WadSpec> wadSpecs = {
        {"CASTLE", "CASTLE.WAD", "CASTLE.SAM", "CASTLE.WAS", {"Torch", "Wolf", "Door", "Lara"}},
        {"TEMPLE", "TEMPLE.wad", "temple.sam", "Temple.was", {"Bat", "Spikes", "Gate"}},
        {"DESERT", "DESERT.WAD", "DESERT.SAM", "DESERT.WAS", {"Boulder", "Dart", "Rat"}},
        {"mines", "MINES.WAD", "MINES.SAM", "MINES.WAS", {"Rat", "Gate", "Ambience"}},
        {"NOSAM", "NOSAM.WAD", nullptr, nullptr, {}},
        {"ONLYSAM", "ONLYSAM.WAD", "ONLYSAM.SAM", nullptr, {}},
    };
    const std::vector<WadReference> userRefs = GenerateUserReferences();
    std::set<int> samPicked;
    for (const WadSpec& wadEntry : wadSpecs) {
        WadFiles wad;
        wad.WadName = wadEntry.WadName;
        // The letter comes from the user reference with the same WAD name; NOSAM and ONLYSAM match
        // none and get no letter.
        for (const WadReference& reference : userRefs) {
            if (reference.WadName == wadEntry.WadName) {
                wad.Letter = reference.Letter;
            }
        }
        wad.WadFile = wadEntry.WadFile;
        if (wadEntry.SamFile != nullptr) {
            wad.SamFile = wadEntry.SamFile;
            std::vector<std::string> items;
            std::set<std::string> used;
            auto add = [&](const std::string& item) {
                if (used.insert(item).second) {
                    items.push_back(item);
                }
            };
            // Half the sounds that carry the WAD's letter, then a few that do not yet.
            int carrying = 0;
            for (const GeneratedSound& sound : plan.Sounds) {
                if (!wad.Letter.empty() && sound.HasTag(wad.Letter) && !sound.Samples.empty() &&
                    !sound.IsGlobal() && carrying++ % 2 == 0) {
                    add(sound.Samples.front() + ".wav");
                }
            }
            int added = 0;
            // The search start is the code of the WAD name's first character times 3, so each WAD
            // looks from its own place; samPicked keeps two WADs from taking the same sound.
            const int start = static_cast<int>(wadEntry.WadName[0]) * 3;
            for (int step = 0; step < count && added < 3; ++step) {
                const int id = (start + step) % count;
                const GeneratedSound& sound = plan.Sounds[static_cast<std::size_t>(id)];
                if (plan.Roles[static_cast<std::size_t>(id)] != Role::Ordinary ||
                    sound.Samples.empty() || sound.IsGlobal() ||
                    (!wad.Letter.empty() && sound.HasTag(wad.Letter)) || samPicked.count(id) != 0) {
                    continue;
                }
                samPicked.insert(id);
                add(sound.Samples.front() + ".wav");
                ++added;
            }
            add(std::string(UnusedSample) + ".wav"); // named by no line
            // Only for the first spec, and only when its first item is not the unused sample.
            if (&wadEntry == &wadSpecs.front() && !items.empty() &&
                items.front() != "unused01.wav") {
                // The same sample in capitals: the lines are searched with letter case.
                std::string upper = ToUpper(items.front());
                add(upper);
            }
            wad.SamItems = std::move(items);
        }
        if (wadEntry.WasFile != nullptr) {
            wad.WasFile = wadEntry.WasFile;
            wad.WasItems.push_back("OBJECTS"); // a header item without ":"
            int index = 1;
            for (const char* object : wadEntry.Objects) {
                // The objects are numbered from 1 after the header item, as NAME:n.
                wad.WasItems.push_back(std::string(object) + ":" + std::to_string(index++));
            }
        }
        report.Wads.push_back(std::move(wad));
    }

    // The doubles are taken from the final samples, after all edits; Sounds is moved in before
    // SoundsTxtLines reads it.
    report.Doubles = PlanDoubles(plan.Sounds);
    report.Objects = PlanObjects(count);
    report.ObjectTableLines = ObjectTableLines(report.Objects);
    report.Notable = plan.Notable;
    report.Sounds = std::move(plan.Sounds);
    report.SoundsTxtLines = GenerateSoundsTxtLines(report.Sounds);
    return report;
}

Result<FixtureReport> FixtureBuilder::Build(const fs::path& levelEditorFolder,
                                            const fs::path& programFolder) const {
    FixtureReport report = Plan();
    report.LevelEditorFolder = levelEditorFolder;
    report.LevelEditorFolderText = FolderText(levelEditorFolder);
    report.ProgramFolder = programFolder;
    report.SoundTableFolder = levelEditorFolder / "sound" / "LevelSFX Creator";
    report.SamplesFolder = levelEditorFolder / "sound" / "Samples";
    report.WadsFolder = levelEditorFolder / "graphics" / "wads";
    report.ScriptFolder = levelEditorFolder / "script";
    report.WadChangesFolder = programFolder / "sounds";

    std::error_code ec;
    // programFolder is made here as well; the WAD changes folder and the originals' folders are
    // made only when they are written.
    for (const fs::path& folder : {report.SoundTableFolder, report.SamplesFolder, report.WadsFolder,
                                   report.ScriptFolder, programFolder}) {
        fs::create_directories(folder, ec);
        if (ec) {
            return Result<FixtureReport>::failure("cannot make " + folder.string() + ": " +
                                                  ec.message());
        }
    }

    Status status;
    // After the first failure the later writes are skipped, and status keeps that error for the
    // end of Build.
    auto write = [&](const fs::path& file, const std::string& bytes) {
        if (status.ok()) {
            status = WriteBytesFile(file, bytes);
        }
    };

    // Level-editor tree.
    report.SoundsTxt = report.SoundTableFolder / "Sounds.txt";
    write(report.SoundsTxt, JoinCrLf(report.SoundsTxtLines));
    report.ScriptFile = report.ScriptFolder / "script.txt";
    write(report.ScriptFile, JoinCrLf(ScriptLines()));
    // Something for the first-start file dialog to choose.
    report.LevelEditorProgram = levelEditorFolder / "ngle.exe";
    write(report.LevelEditorProgram, "MZ stand-in for the level editor\r\n");

    if (m_options.WriteSamples) {
        for (std::size_t i = 0; i < report.SampleFiles.size(); ++i) {
            const SampleFileInfo& sample = report.SampleFiles[i];
            WavFormat format;
            format.FrameCount = m_options.SampleFrames;
            // The tone starts at 220 Hz and rises in 10 Hz steps, repeating every 60 files, so
            // neighbouring files differ.
            format.ToneHz = 220.0 + 10.0 * static_cast<double>(i % 60);
            std::string bytes;
            if (sample.Name == "stereo01") {
                format.Channels = 2;
            } else if (sample.Name == "rate4401") {
                format.SampleRate = 44100;
            } else if (sample.Name == "listck01") {
                format.ListChunkBeforeData = true;
            } else if (sample.Name == EightBitSample) {
                format.BitsPerSample = 8;
            }
            bytes = MakeWavBytes(format);
            // The whole file is made and then cut to its first 20 bytes.
            if (sample.Name == "short001") {
                bytes.resize(20);
            }
            write(report.SamplesFolder / sample.FileName, bytes);
        }
    }

    for (WadFiles& wad : report.Wads) {
        // The report's file names become full paths under WadsFolder; each list file is written
        // only when the WAD has one.
        wad.WadFile = report.WadsFolder / wad.WadFile;
        write(wad.WadFile, "fixture WAD " + wad.WadName + "\r\n");
        if (wad.SamFile) {
            wad.SamFile = report.WadsFolder / *wad.SamFile;
            std::vector<std::string> lines = wad.SamItems;
            // Only the mines SAM file gets a comma and an empty last item; SamItems keeps the
            // plain list.
            if (wad.WadName == "mines" && lines.size() >= 2) {
                // Two items on one line, and an empty line at the end.
                lines[0] += "," + lines[1];
                lines.erase(lines.begin() + 1);
                lines.push_back("");
            }
            write(*wad.SamFile, JoinCrLf(lines));
        }
        if (wad.WasFile) {
            wad.WasFile = report.WadsFolder / *wad.WasFile;
            write(*wad.WasFile, JoinCrLf(wad.WasItems));
        }
    }

    // Program folder.
    report.BuiltInReferenceFile = programFolder / BuiltInReferenceFileName;
    write(report.BuiltInReferenceFile, FormatReferenceFile(report.BuiltInReferences));
    if (m_options.WriteUserReferences) {
        report.UserReferenceFile = programFolder / UserReferenceFileName;
        write(report.UserReferenceFile, FormatReferenceFile(report.UserReferences));
    }
    report.OriginalSoundTableFile = programFolder / OriginalSoundTableFileName;
    // The installed lines, with their differences, go to the original table file and not to
    // Sounds.txt.
    write(report.OriginalSoundTableFile, JoinCrLf(report.InstalledLines));
    if (m_options.WriteDoubles) {
        report.DoublesFile = programFolder / DoublesFileName;
        write(report.DoublesFile, FormatDoublesFile(report.Doubles));
    }
    report.ObjectTableFile = programFolder / ObjectTableFileName;
    write(report.ObjectTableFile, JoinCrLf(report.ObjectTableLines));
    // The help texts of both languages, installed with the program.
    write(programFolder / EnglishHelpFileName, InstalledHelpFile(false));
    write(programFolder / FrenchHelpFileName, InstalledHelpFile(true));

    switch (m_options.ParameterFile) {
    case ParameterFileForm::None:
        break;
    case ParameterFileForm::FirstStart:
        report.ParameterFileContent = MakeFirstStartParameterText(report.LevelEditorFolderText);
        break;
    case ParameterFileForm::Full:
        report.ParameterFileContent = MakeFullParameterText(
            report.LevelEditorFolderText, m_options.CurrentLetter, m_options.CurrentWad);
        if (m_options.StartupDisplay) {
            // The text is read back, given the display and formatted again, so the file is in the
            // formatter's own form.
            ParameterFile par = ReadParameterFile(report.ParameterFileContent, {});
            par.StartupDisplay = *m_options.StartupDisplay;
            report.ParameterFileContent = FormatParameterFile(par);
        }
        break;
    }
    if (!report.ParameterFileContent.empty()) {
        report.ParameterFile = programFolder / ParameterFileName;
        write(report.ParameterFile, report.ParameterFileContent);
    }

    // Originals of the installed files: sizes spread evenly, the remainder on the last file.
    const auto writeOriginals = [&](const fs::path& folder, const OriginalFolderSize& size,
                                    const std::function<std::string(std::size_t)>& name,
                                    std::vector<std::string>& names) {
        fs::create_directories(folder, ec);
        // The bytes are split evenly and the last file takes the rest: 10 bytes over 3 files gives
        // 3, 3 and 4; zero files writes nothing.
        const std::uintmax_t each = size.Files == 0 ? 0 : size.Bytes / size.Files;
        for (std::size_t i = 0; i < size.Files; ++i) {
            std::uintmax_t length = each;
            if (i + 1 == size.Files)
                length = size.Bytes - each * (size.Files - 1);
            std::string bytes(static_cast<std::size_t>(length), '\0');
            // The letters A to Z, shifted by the file index, so files of the same size differ.
            for (std::size_t b = 0; b < bytes.size(); ++b)
                bytes[b] = static_cast<char>('A' + (i + b) % 26);
            names.push_back(name(i));
            write(folder / names.back(), bytes);
        }
    };
    if (m_options.OriginalSamples) {
        report.OriginalSamplesFolder = programFolder / "Samples_ORIG";
        writeOriginals(
            report.OriginalSamplesFolder, *m_options.OriginalSamples,
            [](std::size_t i) {
                // orig0000.wav, orig0001.wav and on: numbers are padded to four digits and longer
                // ones are not cut.
                std::string number = std::to_string(i);
                return "orig" + std::string(4 - std::min<std::size_t>(4, number.size()), '0') +
                       number + ".wav";
            },
            report.OriginalSamplesFiles);
    }
    if (m_options.OriginalSfx) {
        static const char* const levels[] = {"catacomb", "city",   "cleopal", "coastal",
                                             "guard",    "karnak", "library", "newcity",
                                             "settomb",  "title",  "tut1"};
        report.OriginalSfxFolder = programFolder / "SFX_ORIG";
        writeOriginals(
            report.OriginalSfxFolder, *m_options.OriginalSfx,
            [](std::size_t i) {
                // The first 11 files take the level names with ".sam", the next 11 the same names
                // with ".sfx", and any more are named extra plus the index with ".sfx".
                if (i < 22)
                    return std::string(levels[i % 11]) + (i < 11 ? ".sam" : ".sfx");
                return "extra" + std::to_string(i) + ".sfx";
            },
            report.OriginalSfxFiles);
    }

    // Written only when the options asked for WAD changes and at least one pick succeeded; there
    // is one record per change, holding its id and line.
    if (!report.WadChangesWad.empty() && !report.WadChanges.empty()) {
        fs::create_directories(report.WadChangesFolder, ec);
        report.WadChangesFile = report.WadChangesFolder / (report.WadChangesWad + ".tor");
        std::string bytes;
        for (const auto& [id, line] : report.WadChanges) {
            WriteRecord(bytes, {RecordField::Number(id), RecordField::Text(line)});
        }
        write(report.WadChangesFile, bytes);
    }

    // The report is returned only when every write succeeded.
    if (!status.ok()) {
        return Result<FixtureReport>::failure(status.error());
    }
    return report;
}

// Puts both folders under one root, as "trle" and "program".
Result<FixtureReport> FixtureBuilder::BuildIn(const fs::path& root) const {
    return Build(root / "trle", root / "program");
}

} // namespace bruitel::testing
