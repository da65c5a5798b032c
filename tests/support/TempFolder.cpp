/*
 * Makes a fresh scratch folder under the system's temporary folder and removes it with everything
 * in it on destruction. Each name joins the prefix, an "é" and a tail of a random number, a clock
 * reading and a counter; if no folder can be made, the path stays empty, and ok() and write()
 * check for that.
 */
#include "TempFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace bruitel::testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix) {
    // Shared by every instance, so two folders made within the same clock reading still get
    // different tails.
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        return;
    }
    std::random_device device;
    const auto clock = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    // create_directory returns false when the name already exists, so a clash moves on to a new
    // tail; after 100 failed tries the path stays empty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tail = "-" + std::to_string(device() % 1000000u) + "-" +
                                 std::to_string(clock % 100000u) + "-" +
                                 std::to_string(counter.fetch_add(1));
        // "é" keeps code that turns paths into narrow text honest.
        const std::u8string name = std::u8string(prefix.begin(), prefix.end()) + u8"-\u00e9" +
                                   std::u8string(tail.begin(), tail.end());
        const fs::path candidate = base / fs::path(name);
        if (fs::create_directory(candidate, ec) && !ec) {
            m_path = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder() {
    if (!m_path.empty()) {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(m_path, ec);
    }
}

fs::path TempFolder::write(const fs::path& relative, std::string_view bytes) const {
    if (m_path.empty()) {
        return {};
    }
    const fs::path file = m_path / relative;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

} // namespace bruitel::testing_support
