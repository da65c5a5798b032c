#pragma once

#include <QPalette>

#include <cstddef>
#include <vector>

namespace bruitel {

// Qt's style keeps pictures of what it paints in Qt's pixmap cache under the identity of the
// palette it paints with, and every palette a widget is given is a new one, even with colours
// seen before. Painting with the first palette kept for each set of colours reuses the same
// pictures instead of adding new ones until the cache is full. The last `capacity` sets are
// kept; the oldest gives way.
class SteadyPalettes {
public:
    explicit SteadyPalettes(std::size_t capacity) : m_capacity(capacity) {}

    // The kept palette with the colours of `palette` (of every group, the group in use taken
    // from `palette`); `palette` itself, kept from now on, when none has them.
    QPalette steady(const QPalette& palette);

private:
    std::size_t m_capacity;
    std::vector<QPalette> m_kept;
};

} // namespace bruitel
