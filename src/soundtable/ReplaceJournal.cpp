/*
 * Writes, reads and follows the journal of a replacement of several files, so that one stopped
 * part-way can be undone or finished at a later start. FormatReplaceJournal turns a ReplaceJournal
 * into tab-separated lines, with escaped names and a closing FNV-1a checksum line.
 * ParseReplaceJournal checks that checksum before reading any line, and refuses any path that
 * could reach outside the folders the replacement works in. RollBackInterruptedReplacement reads
 * the journal from the folder it is given and checks that kept old files stay under Backups. It
 * then runs RollBack, which records in a RollBackReport what it put back, removed or could not,
 * and it deletes the journal only when no old file is left out of place. RollBackMessage turns
 * that report into a message in two languages.
 */
#include "soundtable/ReplaceJournal.h"

#include "common/Windows1252.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/ReplaceFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// Guards JournalFolderSetting. As a function-local static it is built on first use, so it exists
// whichever code calls it first.
std::mutex& JournalFolderMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty until SetReplaceJournalFolder stores a folder; it is read and written only under
// JournalFolderMutex.
fs::path& JournalFolderSetting() {
    static fs::path folder;
    return folder;
}

// ---- the journal's text ----

constexpr std::string_view Header = "Bruitel replacement journal 1";

// A path as the bytes the journal holds: UTF-8 on Windows, the file system's bytes elsewhere.
std::optional<std::string> PathBytes(const fs::path& path) {
#ifdef _WIN32
    // A native wide name that is not valid UTF-16 may throw on conversion; it then gets nullopt,
    // and FormatReplaceJournal fails rather than write a wrong name.
    try {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    } catch (...) {
        return std::nullopt; // not even UTF-16
    }
#else
    // The native bytes are used as they are, so this branch never returns nullopt.
    return path.string();
#endif
}

std::optional<fs::path> PathOfBytes(std::string_view bytes) {
    // No name holds a NUL: the system would read the path only up to it, another path than
    // the one checked (".." for "..%00", a folder for a file in it).
    if (bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
#ifdef _WIN32
    // Malformed UTF-8 is refused here rather than handed to the conversion.
    if (!IsValidUtf8(bytes))
        return std::nullopt;
    try {
        return fs::path(std::u8string(bytes.begin(), bytes.end()));
    } catch (...) {
        return std::nullopt;
    }
#else
    return fs::path(std::string(bytes));
#endif
}

// Control characters (the line end and the field separator among them) and "%" as "%XX".
std::string Escaped(std::string_view bytes) {
    // Upper-case digits only, which HexValue also requires: a tab (0x09) becomes "%09", a line end
    // "%0A" and "%" itself "%25". Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable.
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '%') {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Accepts only the digits Escaped writes: "%0a" is refused, not read as "%0A".
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A "%" needs two characters after it: in "a%4" (size 3, i = 1) i + 2 = 3 reaches the size
        // and the text is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%0A" gives high 0 and low 10, the byte 10. Any byte may be written escaped: "%41" reads
        // back as "A".
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// FNV-1a, 64 bits, as 16 lower-case hexadecimal digits.
std::string Checksum(std::string_view bytes) {
    // The FNV-1a offset basis. Each byte is XORed in and then multiplied by the FNV prime,
    // wrapping modulo 2^64 as unsigned arithmetic does.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[17];
    // "%016llx" pads with zeros to 16 lower-case digits, and the array holds those plus the
    // terminating NUL. ParseReplaceJournal compares this text exactly, so the case of the digits
    // matters.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Splits at every tab and keeps empty fields: "a\t\tb" gives "a", "", "b", and an empty line gives
// one empty field. The result is never empty, which lets ParseReplaceJournal read fields[0]
// without a check.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // When no tab is left, substr with npos takes the rest of the line.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// A name that stays in the folder it is joined to: one component, not "." or "..", and on
// Windows no drive or stream (":"), no device name and no dot or blank at its end.
bool StaysInFolder(const fs::path& name) {
    // Comparing with filename() refuses several components ("a/b" has filename "b") and a trailing
    // separator. has_root_path refuses "/x" and, on Windows, a drive such as "C:x".
    if (name.empty() || name != name.filename() || name.has_root_path() || name == "." ||
        name == "..")
        return false;
#ifdef _WIN32
    // The system drops a name's last dots and blanks: "..." would be "..", "a." another file.
    const std::wstring text = name.native();
    // back() is safe here: an empty name was refused above.
    if (text.find(L':') != std::wstring::npos || text.back() == L'.' || text.back() == L' ')
        return false;
    // A name whose bytes cannot be produced is refused along with device names.
    const std::optional<std::string> bytes = PathBytes(name);
    if (!bytes || IsWindowsDeviceName(*bytes))
        return false;
#endif
    return true;
}

// A folder name of the program's own: `prefix` and 16 lower-case hexadecimal digits.
bool IsOurFolderName(std::string_view name, std::string_view kind) {
    // With kind "new", the name must be exactly the prefix, "new-" and 16 digits. Upper-case
    // digits or a 15-digit tail fail the size or character test.
    const std::string prefix = std::string(TemporaryFilePrefix) + std::string(kind) + "-";
    if (name.size() != prefix.size() + 16 || !name.starts_with(prefix))
        return false;
    return name.substr(prefix.size()).find_first_not_of("0123456789abcdef") ==
           std::string_view::npos;
}

// True when `folder` is `path` or one of its parents.
bool IsSelfOrParent(const fs::path& folder, const fs::path& path) {
    // A purely lexical test that follows no link and folds no case. It compares whole components,
    // so "/a/b" is a parent of "/a/b/c" but not of "/a/bc".
    const fs::path a = folder.lexically_normal();
    const fs::path b = path.lexically_normal();
    auto it = b.begin();
    for (const fs::path& part : a) {
        if (part.empty())
            continue; // the empty last component of a folder written with its separator
        if (it == b.end() || *it != part)
            return false;
        ++it;
    }
    return true;
}

Result<ReplaceJournal> Refusal(std::string why) {
    return Result<ReplaceJournal>::failure(std::move(why));
}

} // namespace

// Written under the mutex, so that a concurrent ReplaceJournalFolder sees either the old folder or
// the new one.
void SetReplaceJournalFolder(fs::path folder) {
    std::lock_guard<std::mutex> lock(JournalFolderMutex());
    JournalFolderSetting() = std::move(folder);
}

// Returns a copy taken under the lock, so the caller keeps no reference into the shared setting.
fs::path ReplaceJournalFolder() {
    std::lock_guard<std::mutex> lock(JournalFolderMutex());
    return JournalFolderSetting();
}

// Folder lines come before file lines because ParseReplaceJournal checks each file's index against
// the folder lines read so far. Staging and Aside are plain strings and are escaped directly,
// without PathBytes.
Result<std::string> FormatReplaceJournal(const ReplaceJournal& journal) {
    std::string text(Header);
    text += "\n";
    text += journal.Done ? "state\tdone\n" : "state\treplacing\n";
    std::optional<std::string> failed;
    // On a name with no bytes, records the failure and returns an empty string so the text can
    // still be built; the whole result is then a failure.
    const auto path = [&failed](const fs::path& p) {
        std::optional<std::string> bytes = PathBytes(p);
        if (!bytes) {
            failed = "a name cannot be written down";
            return std::string();
        }
        return Escaped(*bytes);
    };
    if (!journal.KeepOldIn.empty())
        text += "keep\t" + path(journal.KeepOldIn) + "\n";
    for (const fs::path& made : journal.KeepFoldersMade)
        text += "made\t" + path(made) + "\n";
    for (const ReplaceJournal::Folder& folder : journal.Folders)
        text += "folder\t" + path(folder.Path) + "\t" + Escaped(folder.Staging) + "\t" +
                Escaped(folder.Aside) + "\n";
    for (const ReplaceJournal::File& file : journal.NewFiles)
        text += "new\t" + std::to_string(file.Folder) + "\t" + path(file.Name) + "\n";
    for (const ReplaceJournal::File& file : journal.OldFiles)
        text += "old\t" + std::to_string(file.Folder) + "\t" + path(file.Name) + "\n";
    if (failed)
        return Result<std::string>::failure(*failed);
    // The checksum covers every line before it, each with its line end, which is the same range
    // ParseReplaceJournal checksums.
    text += "end\t" + Checksum(text) + "\n";
    return text;
}

Result<ReplaceJournal> ParseReplaceJournal(std::string_view bytes) {
    // The checksum line ends the journal: one cut short has none, or one that does not match.
    if (bytes.size() < 2 || !bytes.ends_with('\n'))
        return Refusal("it is cut short");
    // Searching from size - 2 skips the final line end and finds the one before the last line. For
    // "H\nend\tabc\n" (size 10) it finds 1, so bodySize is 2 and last is "end\tabc".
    const std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
    // With a single line there is no body: bodySize is 0, and the empty body is refused after the
    // checksum test.
    const std::size_t bodySize = lastStart == std::string_view::npos ? 0 : lastStart + 1;
    const std::string_view last = bytes.substr(bodySize, bytes.size() - 1 - bodySize);
    if (!last.starts_with("end\t"))
        return Refusal("it is cut short");
    // The checksum text must match exactly, 16 lower-case digits with nothing after them.
    if (last.substr(4) != Checksum(bytes.substr(0, bodySize)))
        return Refusal("its content does not match its checksum");

    ReplaceJournal journal;
    bool sawState = false;
    std::size_t lineNumber = 0;
    std::string_view body = bytes.substr(0, bodySize);
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        const std::string_view line = body.substr(0, end);
        // The body ends just after a line end, so every line in it has one and end is never npos
        // here.
        body.remove_prefix(end + 1);
        ++lineNumber;
        const auto bad = [lineNumber](const std::string& why) {
            return Refusal("line " + std::to_string(lineNumber) + ": " + why);
        };
        // The header must be the first line; it is not given to Fields.
        if (lineNumber == 1) {
            if (line != Header)
                return bad("not a replacement journal");
            continue;
        }
        const std::vector<std::string_view> fields = Fields(line);
        // Safe: Fields always returns at least one field.
        const std::string_view kind = fields[0];
        const auto pathAt = [&fields](std::size_t i) -> std::optional<fs::path> {
            const std::optional<std::string> text = Unescaped(fields[i]);
            return text ? PathOfBytes(*text) : std::nullopt;
        };
        // A second state line, or any line with the wrong number of fields, falls through to
        // "unknown line".
        if (kind == "state" && fields.size() == 2 && !sawState) {
            if (fields[1] != "done" && fields[1] != "replacing")
                return bad("unknown state");
            journal.Done = fields[1] == "done";
            sawState = true;
        } else if ((kind == "keep" || kind == "made") && fields.size() == 2) {
            const std::optional<fs::path> folder = pathAt(1);
            if (!folder || !folder->is_absolute())
                return bad("a folder that is not absolute");
            // "made" lines may repeat, while only one "keep" line is allowed. The two may come in
            // any order; the made folders are checked against KeepOldIn after the loop.
            if (kind == "made")
                journal.KeepFoldersMade.push_back(*folder);
            else if (journal.KeepOldIn.empty())
                journal.KeepOldIn = *folder;
            else
                return bad("a second folder to keep old files in");
        } else if (kind == "folder" && fields.size() == 4) {
            const std::optional<fs::path> folder = pathAt(1);
            if (!folder || !folder->is_absolute())
                return bad("a folder that is not absolute");
            const std::optional<std::string> staging = Unescaped(fields[2]);
            const std::optional<std::string> aside = Unescaped(fields[3]);
            // These names are matched whole against the program's pattern, so they cannot hold a
            // separator or "..".
            if (!staging || !IsOurFolderName(*staging, "new") || !aside ||
                !IsOurFolderName(*aside, "old"))
                return bad("a staging or set-aside folder not named as the program names them");
            journal.Folders.push_back({*folder, *staging, *aside});
        } else if ((kind == "new" || kind == "old") && fields.size() == 3) {
            const std::string index(fields[1]);
            // At most 9 digits keeps stoul far from overflow (999999999 fits in 32 bits). The
            // index must also name a folder line already read, so a file line placed before its
            // folder is refused.
            if (index.empty() || index.size() > 9 ||
                index.find_first_not_of("0123456789") != std::string::npos ||
                std::stoul(index) >= journal.Folders.size())
                return bad("a file in an unknown folder");
            const std::optional<fs::path> name = pathAt(2);
            // StaysInFolder keeps every path that RollBack builds from this name inside its
            // folder.
            if (!name || !StaysInFolder(*name))
                return bad("a name that leaves its folder");
            (kind == "new" ? journal.NewFiles : journal.OldFiles)
                .push_back({static_cast<std::size_t>(std::stoul(index)), *name});
        } else {
            return bad("unknown line");
        }
    }
    // Only a journal made of the checksum line alone gets here.
    if (lineNumber == 0)
        return Refusal("not a replacement journal");
    if (!sawState)
        return Refusal("it has no state");
    // A made folder must be KeepOldIn or one of its parents, and a "made" line without a "keep"
    // line is refused.
    for (const fs::path& made : journal.KeepFoldersMade)
        if (journal.KeepOldIn.empty() || !IsSelfOrParent(made, journal.KeepOldIn))
            return Refusal("a folder to remove that is not the one old files are kept in");
    return journal;
}

bool KeepsOldFilesInBackups(const ReplaceJournal& journal, const fs::path& journalFolder) {
    // Without a folder to keep old files in, only a journal with no made folders passes.
    if (journal.KeepOldIn.empty())
        return journal.KeepFoldersMade.empty();
    std::error_code ec;
    Folders folders;
    // On failure ec is set and the journal is refused rather than compared against a relative
    // path.
    folders.ProgramFolder = fs::absolute(journalFolder, ec);
    if (ec)
        return false;
    const fs::path backups = folders.BackupsFolder();
    // KeepOldIn is a folder below Backups; the folders made for it are Backups or below it.
    if (!IsSelfOrParent(backups, journal.KeepOldIn) || IsSelfOrParent(journal.KeepOldIn, backups))
        return false;
    // Each made folder must be Backups or below it. With the parse rule, that puts each one
    // between Backups and KeepOldIn.
    return std::all_of(journal.KeepFoldersMade.begin(), journal.KeepFoldersMade.end(),
                       [&backups](const fs::path& made) { return IsSelfOrParent(backups, made); });
}

namespace {

// symlink_status does not follow links, so a dangling link counts as present. An error leaves the
// status unknown, which counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A folder itself, not a link to one.
bool IsRealFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

// Holds references to the journal and the report, so both must outlive it;
// RollBackInterruptedReplacement uses it as a temporary.
class RollBack {
public:
    RollBack(const ReplaceJournal& journal, RollBackReport& report)
        : m_journal(journal), m_report(report) {
        // The flags are taken once, before any step, and are indexed like Folders. Every later
        // step touches a folder's staged or set-aside files only when the matching flag is set,
        // even after the folder itself has been removed.
        for (const ReplaceJournal::Folder& folder : journal.Folders) {
            m_stagingThere.push_back(IsRealFolder(folder.Path / folder.Staging));
            m_asideThere.push_back(IsRealFolder(folder.Path / folder.Aside));
        }
    }

    void Run() {
        if (m_journal.Done)
            DropWhatIsLeft();
        else
            Undo();
    }

private:
    // file.Folder is below Folders.size(), as ParseReplaceJournal checks.
    fs::path Place(const ReplaceJournal::File& file) const {
        return m_journal.Folders[file.Folder].Path / file.Name;
    }
    fs::path Staged(const ReplaceJournal::File& file) const {
        const ReplaceJournal::Folder& folder = m_journal.Folders[file.Folder];
        return folder.Path / folder.Staging / file.Name;
    }
    fs::path Aside(const ReplaceJournal::File& file) const {
        const ReplaceJournal::Folder& folder = m_journal.Folders[file.Folder];
        return folder.Path / folder.Aside / file.Name;
    }

    void Undo() {
        const bool keep = !m_journal.KeepOldIn.empty();
        // Where each old file is now: its set-aside folder, KeepOldIn (a move back failed), or
        // nowhere (never set aside). Copies in KeepOldIn are deleted, files moved there come
        // back first.
        std::vector<fs::path> at(m_journal.OldFiles.size());
        // at[i] stays empty for an old file with nothing to move back, which the two later loops
        // rely on.
        for (std::size_t i = 0; i < m_journal.OldFiles.size(); ++i) {
            const ReplaceJournal::File& old = m_journal.OldFiles[i];
            if (!m_asideThere[old.Folder])
                continue;
            const fs::path aside = Aside(old);
            // When both the kept copy and the set-aside file exist, the kept one is a copy and is
            // deleted. When only the kept one exists, the file was moved there and goes back aside
            // first.
            if (keep) {
                const fs::path kept = m_journal.KeepOldIn / old.Name;
                if (Exists(kept)) {
                    if (Exists(aside)) {
                        if (const Status removed = RemoveFile(kept); !removed)
                            Failed(removed.error(), kept);
                    } else if (const Status moved = RenameFile(kept, aside); !moved) {
                        Failed(moved.error());
                        // The move back failed, so the file is later moved straight from KeepOldIn
                        // to its place.
                        at[i] = kept;
                        continue;
                    }
                }
            }
            // at[i] is set only when the set-aside file is really there.
            if (Exists(aside))
                at[i] = aside;
        }

        // The new files out of their places: where the old file still waits aside, or where
        // nothing stood before and the staged file is gone (moved in) from a staging folder
        // still there.
        std::vector<fs::path> stuck;
        for (const ReplaceJournal::File& file : m_journal.NewFiles) {
            const fs::path target = Place(file);
            // File equality compares both folder index and name, so this finds the old file that
            // stood at the same place.
            const auto old = std::find(m_journal.OldFiles.begin(), m_journal.OldFiles.end(), file);
            const bool hadOld = old != m_journal.OldFiles.end();
            // A target with an old file is taken out only when that old file has somewhere to come
            // back from. A target without one is taken out only when its staged file is gone from
            // a staging folder that was there.
            const bool isNew =
                hadOld ? !at[static_cast<std::size_t>(old - m_journal.OldFiles.begin())].empty()
                       : m_stagingThere[file.Folder] && !Exists(Staged(file));
            std::error_code ec;
            const fs::file_status status = fs::symlink_status(target, ec);
            // A missing target, or a folder at the target's place, is left alone.
            if (!isNew || !fs::exists(status) || fs::is_directory(status))
                continue;
            if (const Status removed = RemoveFile(target); !removed) {
                Failed(removed.error());
                // A target that could not be removed is remembered, so it can be reported if no
                // failed move back names it.
                stuck.push_back(target);
            } else if (!hadOld) {
                // A place that had an old file is reported through PutBack instead.
                m_report.Removed.push_back(target);
            }
        }

        // The old files back, in the order they were set aside: a place is free now unless its
        // new file could not be taken out.
        for (std::size_t i = 0; i < m_journal.OldFiles.size(); ++i) {
            // Both at[i] being empty and the file no longer existing skip the move.
            if (at[i].empty() || !Exists(at[i]))
                continue; // never set aside, or the same file under another case, moved back
            const fs::path place = Place(m_journal.OldFiles[i]);
            if (const Status moved = RenameFile(at[i], place); !moved) {
                Failed(moved.error());
                // Each failure is recorded with where the old file still is, so the next run and
                // the message can name it.
                m_report.NotPutBack.emplace_back(place, at[i]);
            } else {
                m_report.PutBack.push_back(place);
            }
        }
        // Each stuck target is added once, with an empty source, unless a failed move back already
        // names that place.
        for (const fs::path& target : stuck) {
            const bool named = std::any_of(
                m_report.NotPutBack.begin(), m_report.NotPutBack.end(),
                [&target](const auto& notPutBack) { return notPutBack.first == target; });
            if (!named)
                m_report.NotPutBack.emplace_back(target, fs::path());
        }

        // Staged files go even when the roll back is not finished; the folders that hold them
        // stay.
        RemoveStagedFiles();
        // Not finished: the folders stay, for the next try to know what is the replacement's.
        if (!m_report.NotPutBack.empty())
            return;
        // The folders made for KeepOldIn, while this replacement's own folders are there to
        // show that it made them.
        if (keep && std::find(m_asideThere.begin(), m_asideThere.end(), true) != m_asideThere.end())
            for (auto it = m_journal.KeepFoldersMade.rbegin();
                 it != m_journal.KeepFoldersMade.rend(); ++it)
                if (const Status removed = RemoveEmptyFolder(*it); !removed)
                    Failed(removed.error(), *it);
        // Comes last, after the files inside these folders are gone.
        RemoveOurFolders();
    }

    // A completed replacement: the set-aside files not kept are deleted, then the folders.
    void DropWhatIsLeft() {
        // Kept copies in KeepOldIn are not touched. A set-aside file that cannot be deleted names
        // its folder, which cannot then be emptied.
        for (const ReplaceJournal::File& old : m_journal.OldFiles) {
            const fs::path aside = Aside(old);
            if (m_asideThere[old.Folder] && Exists(aside))
                if (const Status removed = RemoveFile(aside); !removed)
                    Failed(removed.error(), aside.parent_path());
        }
        RemoveStagedFiles();
        RemoveOurFolders();
    }

    // The staged files still in a staging folder of this replacement.
    void RemoveStagedFiles() {
        // A file that cannot be deleted names its staging folder as not removed.
        for (const ReplaceJournal::File& file : m_journal.NewFiles) {
            const fs::path staged = Staged(file);
            if (m_stagingThere[file.Folder] && Exists(staged))
                if (const Status removed = RemoveFile(staged); !removed)
                    Failed(removed.error(), staged.parent_path());
        }
    }

    void RemoveOurFolders() {
        // Only folders found as real folders at the start are removed.
        for (std::size_t i = 0; i < m_journal.Folders.size(); ++i) {
            const ReplaceJournal::Folder& folder = m_journal.Folders[i];
            if (m_stagingThere[i])
                if (const Status removed = RemoveEmptyFolder(folder.Path / folder.Staging);
                    !removed)
                    Failed(removed.error(), folder.Path / folder.Staging);
            if (m_asideThere[i])
                if (const Status removed = RemoveEmptyFolder(folder.Path / folder.Aside); !removed)
                    Failed(removed.error(), folder.Path / folder.Aside);
        }
    }

    // A step that failed: the first reason is kept, and what was not removed is named once.
    void Failed(const std::string& reason, const fs::path& notRemoved = {}) {
        // Several failures in the same folder name that folder once, and only the first reason
        // reaches the message.
        if (m_report.Reason.empty())
            m_report.Reason = reason;
        if (!notRemoved.empty() && std::find(m_report.NotRemoved.begin(), m_report.NotRemoved.end(),
                                             notRemoved) == m_report.NotRemoved.end())
            m_report.NotRemoved.push_back(notRemoved);
    }

    const ReplaceJournal& m_journal;
    RollBackReport& m_report;
    std::vector<bool> m_stagingThere;
    std::vector<bool> m_asideThere;
};

} // namespace

RollBackReport RollBackInterruptedReplacement(const fs::path& journalFolder) {
    RollBackReport report;
    report.Journal = journalFolder / std::string(ReplaceJournalFileName);
    std::error_code ec;
    // The link itself is examined, so a link or a folder with the journal's name is refused rather
    // than followed.
    const fs::file_status status = fs::symlink_status(report.Journal, ec);
    if (!fs::exists(status))
        return report;
    if (!fs::is_regular_file(status)) {
        report.State = RollBackState::Refused;
        report.Reason = "it is no regular file";
        return report;
    }
    const Result<std::string> bytes = ReadWholeFile(report.Journal);
    if (!bytes) {
        // The disk, not the journal: the next try may read it.
        report.State = RollBackState::NotFinished;
        report.Reason = bytes.error();
        return report;
    }
    const Result<ReplaceJournal> journal = ParseReplaceJournal(bytes.value());
    if (!journal) {
        report.State = RollBackState::Refused;
        report.Reason = journal.error();
        return report;
    }
    // Refused before any file is touched, and the journal stays.
    if (!KeepsOldFilesInBackups(journal.value(), journalFolder)) {
        Folders folders;
        folders.ProgramFolder = journalFolder;
        report.State = RollBackState::Refused;
        report.Reason = "it keeps old files outside " + PathUtf8(folders.BackupsFolder());
        return report;
    }

    RollBack(journal.value(), report).Run();
    // The journal is kept, so the next run can finish the undoing.
    if (!report.NotPutBack.empty()) {
        report.State = RollBackState::NotFinished;
        return report;
    }
    // The state is set before the journal is deleted. A failed deletion keeps that state but names
    // the journal in NotRemoved.
    report.State = journal->Done ? RollBackState::Completed : RollBackState::Undone;
    if (const Status removed = RemoveFile(report.Journal); !removed) {
        if (report.Reason.empty())
            report.Reason = removed.error();
        report.NotRemoved.push_back(report.Journal);
    }
    return report;
}

namespace {

// Said when the journal could not be followed at all.
const TwoLanguageText NothingMovedBack{
    "\nNothing was moved back. Old files may still be in folders named \".bruitel-old-...\" "
    "beside the files that were being replaced.",
    "\nRien n'a été remis en place. D'anciens fichiers peuvent encore se trouver dans des "
    "dossiers nommés \".bruitel-old-...\" à côté des fichiers qui étaient remplacés."};

// Each path becomes a line "- " followed by its UTF-8 text, and ShortList builds the two-language
// list from those lines.
TwoLanguageText PathList(const std::vector<fs::path>& paths) {
    std::vector<std::string> lines;
    for (const fs::path& path : paths)
        lines.push_back("- " + PathUtf8(path));
    return ShortList(lines);
}

} // namespace

std::optional<MessageText> RollBackMessage(const RollBackReport& report) {
    const std::string journal = PathUtf8(report.Journal);
    const TwoLanguageText title{"Bruitel", "Bruitel"};
    // Nothing was interrupted, so there is nothing to say.
    if (report.State == RollBackState::NoJournal)
        return std::nullopt;
    // A refused journal stops every later replacement until the user deletes it, so it gets the
    // critical icon.
    if (report.State == RollBackState::Refused) {
        return MessageText{
            {"Bruitel did not finish replacing files the last time, and the journal it kept of "
             "that "
             "replacement cannot be used:\n" +
                 journal + "\n" + report.Reason + NothingMovedBack.English +
                 "\nNo files can be replaced until that journal is deleted: delete it once these "
                 "files are checked.",
             "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois, et le journal "
             "qu'il tenait de ce remplacement est inutilisable :\n" +
                 journal + "\n" + report.Reason + NothingMovedBack.French +
                 "\nAucun fichier ne peut être remplacé tant que ce journal existe : "
                 "supprimez-le une fois ces fichiers vérifiés."},
            title,
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
    }

    // Collects the details shared by the NotFinished, Completed and Undone messages.
    TwoLanguageText text;
    if (!report.PutBack.empty()) {
        const TwoLanguageText list = PathList(report.PutBack);
        text.English += "\nThese files were put back:" + list.English;
        text.French += "\nCes fichiers ont été remis en place :" + list.French;
    }
    if (!report.Removed.empty()) {
        const TwoLanguageText list = PathList(report.Removed);
        text.English +=
            "\nThese new files were taken away, as they did not exist before:" + list.English;
        text.French += "\nCes nouveaux fichiers ont été retirés, car ils n'existaient pas "
                       "avant :" +
                       list.French;
    }
    ReplaceOutcome left;
    left.NotPutBack = report.NotPutBack;
    left.NotRemoved = report.NotRemoved;
    // ReplaceLeftText describes what was not put back or not removed, reusing the report's lists.
    const TwoLanguageText leftText = ReplaceLeftText(left);
    text.English += leftText.English;
    text.French += leftText.French;
    // A clean undo or completion has nothing worth a message, while NotFinished always gets one.
    if (text.English.empty() && report.State != RollBackState::NotFinished)
        return std::nullopt;

    if (report.State == RollBackState::NotFinished) {
        // An empty NotPutBack here means the journal could not be read, so nothing was moved.
        if (report.NotPutBack.empty()) {
            // The journal could not be read: nothing was moved.
            text.English += NothingMovedBack.English;
            text.French += NothingMovedBack.French;
        }
        return MessageText{
            {"Bruitel did not finish replacing files the last time (it was stopped, or the disk "
             "failed), and could not undo that replacement fully:\n" +
                 report.Reason + text.English +
                 "\nBruitel tries again at its next start, and before it replaces files again.",
             "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois (il a été "
             "arrêté, ou le disque a connu une erreur), et n'a pas pu annuler entièrement ce "
             "remplacement :\n" +
                 report.Reason + text.French +
                 "\nBruitel réessaiera à son prochain démarrage, et avant de remplacer de nouveau "
                 "des fichiers."},
            title,
            MessageIconKind::Exclamation,
            MessageButtonsKind::Ok};
    }
    if (report.State == RollBackState::Completed) {
        return MessageText{
            {"Bruitel did not finish replacing files the last time, once every new file was in "
             "place." +
                 text.English,
             "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois, une fois chaque "
             "nouveau fichier en place." +
                 text.French},
            title,
            MessageIconKind::Exclamation,
            MessageButtonsKind::Ok};
    }
    // An undo with nothing left unremoved is plain information; otherwise the user is warned.
    const bool whole = report.NotRemoved.empty();
    return MessageText{
        {"Bruitel did not finish replacing files the last time (it was stopped, or the disk "
         "failed), and has undone that replacement: every file is as it was before it." +
             text.English,
         "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois (il a été arrêté, "
         "ou le disque a connu une erreur), et a annulé ce remplacement : chaque fichier est "
         "comme avant lui." +
             text.French},
        title,
        whole ? MessageIconKind::Information : MessageIconKind::Exclamation,
        MessageButtonsKind::Ok};
}

} // namespace bruitel
