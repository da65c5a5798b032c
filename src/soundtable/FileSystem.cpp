#include "soundtable/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace bruitel {

namespace {

// Lower case of a Windows-1252 letter (names are single-byte text): A-Z, the accented
// capitals 0xC0-0xDE but the multiplication sign 0xD7, and the four capitals of 0x8A-0x9F.
unsigned char Fold1252(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: // S caron
    case 0x8C: // OE
    case 0x8E: // Z caron
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return c;
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold1252(static_cast<unsigned char>(a[i])) !=
            Fold1252(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::mutex& FaultMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool(const fs::path&)>& FaultHook() {
    static std::function<bool(const fs::path&)> hook;
    return hook;
}

bool FaultInjectedFor(const fs::path& file) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    return FaultHook() && FaultHook()(file);
}

// The name of a path as bytes; a name the system cannot give in its code page comes back
// empty instead of throwing.
std::string NameOf(const fs::path& path) {
    try {
        return path.filename().string();
    } catch (...) {
        return {};
    }
}

std::string Describe(const fs::path& file) {
    try {
        return file.string();
    } catch (...) {
        return "(unnamed file)";
    }
}

// A name for the temporary file beside `file` that no other file has.
fs::path TemporaryPathFor(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    static const unsigned long long seed = [] {
        std::random_device device;
        return (static_cast<unsigned long long>(device()) << 32) ^
               static_cast<unsigned long long>(
                   std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    const fs::path folder = file.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << '.' << NameOf(file) << ".tmp-" << std::hex << seed << '-' << counter.fetch_add(1);
        fs::path candidate = folder / name.str();
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
    return {};
}

std::FILE* OpenForWriting(const fs::path& file) {
#ifdef _WIN32
    return _wfopen(file.c_str(), L"wb");
#else
    return std::fopen(file.c_str(), "wb");
#endif
}

// Pushes the written bytes to the disk, so a rename never lands an empty file.
bool SyncToDisk(std::FILE* stream) {
#ifdef _WIN32
    return _commit(_fileno(stream)) == 0;
#else
    return fsync(fileno(stream)) == 0;
#endif
}

} // namespace

std::optional<fs::path> FindExisting(const fs::path& folder, std::string_view name) {
    if (!IsPlainFileName(name))
        return std::nullopt;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    // Several names may differ only in case: the exact name wins, otherwise the first in name
    // order, so the choice does not depend on the order of the listing.
    std::optional<fs::path> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const fs::path& entry = it->path();
        const std::string entryName = NameOf(entry);
        if (!EqualsIgnoringCase(entryName, name))
            continue;
        std::error_code typeError;
        if (fs::is_directory(entry, typeError))
            continue;
        if (entryName == name)
            return entry;
        if (!found || entryName < NameOf(*found))
            found = entry;
    }
    return found;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

Result<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec))
        return Result<std::string>::failure("Cannot read " + Describe(file) + ": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Result<std::string>::failure("Cannot open " + Describe(file));
    std::string content;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return Result<std::string>::failure("Cannot read " + Describe(file));
    return content;
}

Status WriteFileAtomic(const fs::path& file, std::string_view bytes) {
    const std::string target = Describe(file);
    std::error_code ec;
    if (file.filename().empty())
        return Status::failure("Cannot write " + target + ": no file name");
    if (fs::is_directory(file, ec))
        return Status::failure("Cannot write " + target + ": a folder has that name");

    const fs::path temporary = TemporaryPathFor(file);
    if (temporary.empty())
        return Status::failure("Cannot write " + target + ": no temporary name is free");

    std::FILE* stream = OpenForWriting(temporary);
    if (!stream) {
        return Status::failure("Cannot write " + target + ": " +
                               std::error_code(errno, std::generic_category()).message());
    }
    errno = 0;
    bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    written = written && std::fflush(stream) == 0 && SyncToDisk(stream);
    const int writeErrno = errno;
    written = (std::fclose(stream) == 0) && written;
    if (written && FaultInjectedFor(file))
        written = false;
    if (!written) {
        fs::remove(temporary, ec);
        return Status::failure(
            "Cannot write " + target + ": " +
            std::error_code(writeErrno ? writeErrno : EIO, std::generic_category()).message());
    }

    // Keep the permissions of the file being replaced.
    const fs::file_status oldStatus = fs::status(file, ec);
    if (!ec && fs::exists(oldStatus))
        fs::permissions(temporary, oldStatus.permissions(), fs::perm_options::replace, ec);

    fs::rename(temporary, file, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Status::failure("Cannot write " + target + ": " + reason);
    }
    return {};
}

void SetWriteFaultForTesting(std::function<bool(const fs::path&)> fault) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    FaultHook() = std::move(fault);
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            // A file cut between the CR and the LF of its last line end.
            std::size_t end = bytes.size();
            if (bytes[end - 1] == '\r')
                --end;
            lines.emplace_back(bytes.substr(start, end - start));
            break;
        }
        std::size_t end = lf;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
}

fs::path PathFromSavedFolder(std::string_view saved) {
    std::string text(saved);
#ifndef _WIN32
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
#endif
    return fs::path(text);
}

} // namespace bruitel
