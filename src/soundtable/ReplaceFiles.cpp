#include "soundtable/ReplaceFiles.h"

#include "common/Result.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/ReplaceJournal.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// An old file moved into a set-aside folder, and where it went from there.
struct SetAside {
    fs::path Original;
    fs::path AsidePath;
    fs::path KeptPath; // in KeepOldIn, once moved or copied there
    bool MovedToKeep = false;
    bool CopiedToKeep = false;
};

struct Staged {
    fs::path StagedPath;
    fs::path Target;
    bool MovedIn = false;
};

class Replacement {
public:
    explicit Replacement(const ReplacePlan& plan) : m_plan(plan) {}

    ReplaceOutcome Run() {
        const fs::path journalFolder = ReplaceJournalFolder();
        if (!journalFolder.empty() && !RollBackFirst(journalFolder))
            return std::move(m_outcome);
        if (!Check() || !ChooseFolders() || !WriteJournal(journalFolder) || !Stage() ||
            !SetAsideOldFiles() || !MoveIn() || !Keep() || !MarkDone()) {
            Undo();
            EndJournal();
            return std::move(m_outcome);
        }
        Drop();
        EndJournal();
        return std::move(m_outcome);
    }

private:
    // Refusals before anything is touched.
    bool Check() {
        for (std::size_t i = 0; i < m_plan.NewFiles.size(); ++i)
            m_lastFor[m_plan.NewFiles[i].Target] = i;
        for (const NewFile& file : m_plan.NewFiles) {
            const fs::path folder = file.Target.parent_path();
            std::error_code ec;
            if (std::find(m_targetFolders.begin(), m_targetFolders.end(), folder) ==
                m_targetFolders.end()) {
                if (!fs::is_directory(folder, ec))
                    return Fail("Cannot write into " + PathUtf8(folder) +
                                ": the folder is missing");
                m_targetFolders.push_back(folder);
            }
            if (fs::is_directory(fs::symlink_status(file.Target, ec)))
                return Fail("Cannot write " + PathUtf8(file.Target) + ": a folder has that name");
        }
        std::set<fs::path> names;
        std::set<fs::path> seen;
        for (const fs::path& old : m_plan.OldFiles) {
            if (!seen.insert(old).second)
                continue;
            m_oldFiles.push_back(old);
            if (!m_plan.KeepOldIn.empty() && !names.insert(old.filename()).second)
                return Fail("Cannot keep " + PathUtf8(old) + " in " + PathUtf8(m_plan.KeepOldIn) +
                            ": another file has its name");
        }
        // A file already in KeepOldIn would be taken for a copy of ours by an undoing.
        if (!m_plan.KeepOldIn.empty()) {
            std::vector<fs::path> kept = m_oldFiles;
            for (const auto& [target, last] : m_lastFor)
                kept.push_back(target);
            for (const fs::path& old : kept) {
                std::error_code ec;
                if (fs::exists(fs::symlink_status(old, ec)) &&
                    fs::exists(fs::symlink_status(m_plan.KeepOldIn / old.filename(), ec)))
                    return Fail("Cannot keep " + PathUtf8(old) + " in " +
                                PathUtf8(m_plan.KeepOldIn) + ": a file has its name there");
            }
        }
        return true;
    }

    // The names of the staging and set-aside folders, chosen before the journal names them and
    // made when first needed.
    bool ChooseFolders() {
        std::vector<fs::path> folders = m_targetFolders;
        for (const fs::path& old : m_oldFiles)
            if (std::find(folders.begin(), folders.end(), old.parent_path()) == folders.end())
                folders.push_back(old.parent_path());
        for (const fs::path& folder : folders) {
            const fs::path staging = FreeStagingPath(folder, "new");
            const fs::path aside = FreeStagingPath(folder, "old");
            if (staging.empty() || aside.empty())
                return Fail("Cannot stage files in " + PathUtf8(folder) + ": no name is free");
            m_stagingOf[folder] = staging;
            m_asidePathOf[folder] = aside;
        }
        return true;
    }

    // Before anything is touched, the journal of what follows, pushed to the disk: a
    // replacement stopped part-way is undone from it at the next start.
    bool WriteJournal(const fs::path& journalFolder) {
        if (journalFolder.empty())
            return true;
        // Absolute, so that a start in another working folder finds the same files.
        std::error_code absoluteError;
        const auto absolute = [&absoluteError](const fs::path& path) {
            std::error_code ec;
            fs::path made = fs::absolute(path, ec);
            if (ec)
                absoluteError = ec;
            return made;
        };
        std::map<fs::path, std::size_t> indexOf;
        for (const auto& [folder, staging] : m_stagingOf) {
            indexOf[folder] = m_journal.Folders.size();
            m_journal.Folders.push_back({absolute(folder), staging.filename().string(),
                                         m_asidePathOf[folder].filename().string()});
        }
        const auto entry = [&indexOf](const fs::path& file) {
            return ReplaceJournal::File{indexOf.at(file.parent_path()), file.filename()};
        };
        for (std::size_t i = 0; i < m_plan.NewFiles.size(); ++i) {
            if (m_lastFor[m_plan.NewFiles[i].Target] == i)
                m_journal.NewFiles.push_back(entry(m_plan.NewFiles[i].Target));
        }
        for (const fs::path& old : m_oldFiles)
            m_journal.OldFiles.push_back(entry(old));
        for (const ReplaceJournal::File& file : m_journal.NewFiles) {
            std::error_code ec;
            const fs::path target = m_journal.Folders[file.Folder].Path / file.Name;
            if (fs::exists(fs::symlink_status(target, ec)) &&
                std::find(m_journal.OldFiles.begin(), m_journal.OldFiles.end(), file) ==
                    m_journal.OldFiles.end())
                m_journal.OldFiles.push_back(file);
        }
        if (!m_plan.KeepOldIn.empty()) {
            m_journal.KeepOldIn = absolute(m_plan.KeepOldIn);
            std::error_code ec;
            for (fs::path at = m_journal.KeepOldIn; !at.empty() && !fs::exists(fs::status(at, ec));
                 at = at.parent_path()) {
                m_journal.KeepFoldersMade.insert(m_journal.KeepFoldersMade.begin(), at);
                if (at == at.parent_path())
                    break;
            }
        }
        if (absoluteError)
            return Fail("Cannot write the journal of the replacement: " + absoluteError.message());
        if (!KeepsOldFilesInBackups(m_journal, journalFolder)) {
            Folders folders;
            folders.ProgramFolder = journalFolder;
            return Fail("Cannot keep the old files in " + PathUtf8(m_plan.KeepOldIn) +
                        ": a replacement keeps them in a folder inside " +
                        PathUtf8(folders.BackupsFolder()) + " only");
        }
        m_journalPath = journalFolder / std::string(ReplaceJournalFileName);
        if (const Status written = SaveJournal(); !written) {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(m_journalPath, ec)))
                m_journalPath.clear();
            return Fail(written.error());
        }
        return true;
    }

    // The journal as it stands, written in place of the one on the disk.
    Status WriteJournalFile() {
        const Result<std::string> bytes = FormatReplaceJournal(m_journal);
        if (!bytes)
            return Status::failure("Cannot write " + PathUtf8(m_journalPath) + ": " +
                                   bytes.error());
        return WriteFileAtomic(m_journalPath, bytes.value());
    }

    Status SaveJournal() {
        if (const Status written = WriteJournalFile(); !written)
            return written;
        return FlushFiles({m_journalPath});
    }

    // Every new file is in place and every old one kept: the journal says so before anything
    // is dropped, so that a replacement stopped while dropping is completed, not undone.
    bool MarkDone() {
        if (m_journalPath.empty())
            return true;
        m_journal.Done = true;
        if (const Status written = WriteJournalFile(); !written) {
            m_journal.Done = false; // the journal on the disk is as it was
            return Fail(written.error());
        }
        // Once the marked journal has replaced the other, nothing is undone any more: an
        // undoing stopped part-way would be completed from the mark. A failure to push it to
        // the disk matters only if the machine stops before the system writes it anyway.
        FlushFiles({m_journalPath});
        return true;
    }

    // The journal goes last: after the dropping, or after an undoing that put every old file
    // back. One that is kept tells the next start what is still to be put back.
    void EndJournal() {
        if (m_journalPath.empty() || !m_outcome.NotPutBack.empty())
            return;
        if (!RemoveFile(m_journalPath))
            NotRemoved(m_journalPath);
    }

    // An earlier replacement stopped part-way is undone before this one starts; this one is
    // refused while that cannot be done.
    bool RollBackFirst(const fs::path& journalFolder) {
        const RollBackReport report = RollBackInterruptedReplacement(journalFolder);
        std::error_code ec;
        if (report.ok() && !fs::exists(fs::symlink_status(report.Journal, ec)))
            return true;
        if (report.State == RollBackState::Refused)
            return Fail("Cannot replace files while " + PathUtf8(report.Journal) +
                        " holds the journal of an interrupted replacement that cannot be "
                        "used (" +
                        report.Reason + ")");
        std::string where;
        for (const auto& [place, at] : report.NotPutBack)
            if (!at.empty())
                where += (where.empty() ? "; its old files wait in " : ", ") + PathUtf8(at);
        return Fail("Cannot replace files before an interrupted replacement is undone (" +
                    report.Reason + where + ")");
    }

    bool Stage() {
        for (const fs::path& folder : m_targetFolders) {
            const fs::path& staging = m_stagingOf[folder];
            if (const Status made = CreateFolder(staging); !made)
                return Fail(made.error());
            m_ourFolders.push_back(staging);
        }
        std::vector<fs::path> written;
        for (std::size_t i = 0; i < m_plan.NewFiles.size(); ++i) {
            const NewFile& file = m_plan.NewFiles[i];
            if (m_plan.Progress)
                m_plan.Progress(i);
            if (m_lastFor[file.Target] != i)
                continue;
            std::string bytes;
            if (file.Bytes) {
                bytes = *file.Bytes;
            } else {
                Result<std::string> read = ReadWholeFile(file.Source);
                if (!read)
                    return Fail(read.error());
                bytes = std::move(read).value();
            }
            const fs::path staged = m_stagingOf[file.Target.parent_path()] / file.Target.filename();
            if (const Status wrote = WriteNewFile(staged, bytes); !wrote)
                return Fail(wrote.error());
            m_staged.push_back({staged, file.Target});
            written.push_back(staged);
        }
        if (const Status flushed = FlushFiles(written); !flushed)
            return Fail(flushed.error());
        return true;
    }

    bool SetAsideOne(const fs::path& old) {
        const fs::path folder = old.parent_path();
        auto aside = m_asideOf.find(folder);
        if (aside == m_asideOf.end()) {
            const fs::path& path = m_asidePathOf[folder];
            if (const Status made = CreateFolder(path); !made)
                return Fail(made.error());
            m_ourFolders.push_back(path);
            aside = m_asideOf.emplace(folder, path).first;
        }
        const fs::path to = aside->second / old.filename();
        if (const Status moved = RenameFile(old, to); !moved)
            return Fail(moved.error());
        m_aside.push_back({old, to, {}, false, false});
        return true;
    }

    // The old files named, then whatever still stands at a target's path (a file in another
    // letter case than an old one named is the same file on Windows, and is gone by then).
    bool SetAsideOldFiles() {
        for (const fs::path& old : m_oldFiles)
            if (!SetAsideOne(old))
                return false;
        for (const Staged& staged : m_staged) {
            std::error_code ec;
            const fs::file_status status = fs::symlink_status(staged.Target, ec);
            if (!fs::exists(status))
                continue;
            if (fs::is_directory(status))
                return Fail("Cannot write " + PathUtf8(staged.Target) + ": a folder has that name");
            if (!SetAsideOne(staged.Target))
                return false;
        }
        return true;
    }

    bool MoveIn() {
        for (Staged& staged : m_staged) {
            if (const Status moved = RenameFile(staged.StagedPath, staged.Target); !moved)
                return Fail(moved.error());
            staged.MovedIn = true;
            ++m_outcome.Copied;
        }
        return true;
    }

    bool Keep() {
        if (m_plan.KeepOldIn.empty() || m_aside.empty())
            return true;
        if (const Status made = CreateFolder(m_plan.KeepOldIn, &m_keepFoldersMade); !made)
            return Fail(made.error());
        std::vector<fs::path> copies;
        for (SetAside& file : m_aside) {
            const fs::path to = m_plan.KeepOldIn / file.Original.filename();
            if (RenameFile(file.AsidePath, to)) {
                file.KeptPath = to;
                file.MovedToKeep = true;
                continue;
            }
            // Another disk: copied, the set-aside file dropped with the others.
            Result<std::string> bytes = ReadWholeFile(file.AsidePath);
            if (!bytes)
                return Fail(bytes.error());
            if (const Status wrote = WriteNewFile(to, bytes.value()); !wrote)
                return Fail(wrote.error());
            file.KeptPath = to;
            file.CopiedToKeep = true;
            copies.push_back(to);
        }
        if (const Status flushed = FlushFiles(copies); !flushed)
            return Fail(flushed.error());
        for (const SetAside& file : m_aside)
            m_outcome.Kept.push_back(file.KeptPath);
        return true;
    }

    void Drop() {
        for (const SetAside& file : m_aside) {
            if (file.MovedToKeep)
                continue;
            if (!RemoveFile(file.AsidePath))
                NotRemoved(file.AsidePath.parent_path());
        }
        RemoveOurFolders();
    }

    void Undo() {
        m_outcome.State = ReplaceState::Unchanged;
        std::error_code ec;
        for (auto it = m_aside.rbegin(); it != m_aside.rend(); ++it) {
            if (it->MovedToKeep && !RenameFile(it->KeptPath, it->AsidePath)) {
                it->AsidePath = it->KeptPath; // the old file stays in KeepOldIn
            } else if (it->CopiedToKeep && !RemoveFile(it->KeptPath)) {
                NotRemoved(it->KeptPath);
            }
        }
        for (auto it = m_keepFoldersMade.rbegin(); it != m_keepFoldersMade.rend(); ++it)
            if (!RemoveEmptyFolder(*it))
                NotRemoved(*it);
        std::vector<fs::path> stuck; // targets whose new file could not be taken out
        for (auto it = m_staged.rbegin(); it != m_staged.rend(); ++it) {
            if (!it->MovedIn)
                continue;
            if (!RemoveFile(it->Target))
                stuck.push_back(it->Target);
        }
        for (auto it = m_aside.rbegin(); it != m_aside.rend(); ++it) {
            if (!RenameFile(it->AsidePath, it->Original))
                m_outcome.NotPutBack.emplace_back(it->Original, it->AsidePath);
        }
        for (const fs::path& target : stuck) {
            const bool named = std::any_of(
                m_outcome.NotPutBack.begin(), m_outcome.NotPutBack.end(),
                [&target](const auto& notPutBack) { return notPutBack.first == target; });
            if (!named)
                m_outcome.NotPutBack.emplace_back(target, fs::path());
        }
        for (const Staged& staged : m_staged) {
            if (!staged.MovedIn && fs::exists(fs::symlink_status(staged.StagedPath, ec)) &&
                !RemoveFile(staged.StagedPath))
                NotRemoved(staged.StagedPath.parent_path());
        }
        if (!m_outcome.NotPutBack.empty())
            m_outcome.State = ReplaceState::Mixed;
        // The journal stays, and so do the folders that show the next start which files are
        // this replacement's: it puts back what is missing and removes them.
        if (m_outcome.State == ReplaceState::Mixed && !m_journalPath.empty())
            return;
        RemoveOurFolders();
    }

    void RemoveOurFolders() {
        for (auto it = m_ourFolders.rbegin(); it != m_ourFolders.rend(); ++it)
            if (!RemoveEmptyFolder(*it))
                NotRemoved(*it);
    }

    void NotRemoved(const fs::path& path) {
        if (std::find(m_outcome.NotRemoved.begin(), m_outcome.NotRemoved.end(), path) ==
            m_outcome.NotRemoved.end())
            m_outcome.NotRemoved.push_back(path);
    }

    bool Fail(std::string reason) {
        m_outcome.State = ReplaceState::Unchanged;
        m_outcome.Reason = std::move(reason);
        return false;
    }

    const ReplacePlan& m_plan;
    ReplaceOutcome m_outcome;
    std::map<fs::path, std::size_t> m_lastFor;
    std::vector<fs::path> m_targetFolders;
    std::vector<fs::path> m_oldFiles;
    std::vector<Staged> m_staged;
    std::map<fs::path, fs::path> m_stagingOf;   // folder -> its staging folder's path
    std::map<fs::path, fs::path> m_asidePathOf; // folder -> its set-aside folder's path
    std::map<fs::path, fs::path> m_asideOf;     // folder -> its set-aside folder, once made
    ReplaceJournal m_journal;
    fs::path m_journalPath; // empty while no journal of this replacement is on the disk
    std::vector<SetAside> m_aside;
    std::vector<fs::path> m_ourFolders;      // staging and set-aside folders, in making order
    std::vector<fs::path> m_keepFoldersMade; // parents first
};

} // namespace

ReplaceOutcome ReplaceFiles(const ReplacePlan& plan) {
    return Replacement(plan).Run();
}

ReplaceOutcome UnchangedOutcome(std::string reason) {
    ReplaceOutcome outcome;
    outcome.State = ReplaceState::Unchanged;
    outcome.Reason = std::move(reason);
    return outcome;
}

TwoLanguageText ShortList(const std::vector<std::string>& lines) {
    TwoLanguageText text;
    for (std::size_t i = 0; i < lines.size() && i < MaxListedInMessage; ++i) {
        text.English += "\n" + lines[i];
        text.French += "\n" + lines[i];
    }
    if (lines.size() > MaxListedInMessage) {
        const std::string more = std::to_string(lines.size() - MaxListedInMessage);
        text.English += "\n... and " + more + " more";
        text.French += "\n... et " + more + " autres";
    }
    return text;
}

namespace {

// Two lists of lines, one per language, as one list of each.
TwoLanguageText ShortLists(const std::vector<std::string>& english,
                           const std::vector<std::string>& french) {
    return {ShortList(english).English, ShortList(french).French};
}

} // namespace

TwoLanguageText ReplaceLeftText(const ReplaceOutcome& outcome) {
    TwoLanguageText text;
    if (!outcome.NotPutBack.empty()) {
        std::vector<std::string> english;
        std::vector<std::string> french;
        for (const auto& [target, where] : outcome.NotPutBack) {
            const std::string file = PathUtf8(target);
            if (where.empty()) {
                english.push_back("- " + file + ": it holds the new file");
                french.push_back("- " + file + " : il contient le nouveau fichier");
            } else {
                english.push_back("- " + file + ": its old file is in " + PathUtf8(where));
                french.push_back("- " + file + " : son ancien fichier est dans " + PathUtf8(where));
            }
        }
        const TwoLanguageText list = ShortLists(english, french);
        text.English += "\nThese files could not be put back as they were:" + list.English;
        text.French += "\nCes fichiers n'ont pas pu être remis comme avant :" + list.French;
    }
    if (!outcome.NotRemoved.empty()) {
        std::vector<std::string> paths;
        for (const fs::path& path : outcome.NotRemoved)
            paths.push_back("- " + PathUtf8(path));
        const TwoLanguageText list = ShortList(paths);
        text.English += "\nThese could not be removed:" + list.English;
        text.French += "\nCeux-ci n'ont pas pu être supprimés :" + list.French;
    }
    return text;
}

} // namespace bruitel
