#include "widgets/SteadyPalettes.h"

namespace bruitel {

QPalette SteadyPalettes::steady(const QPalette& palette) {
    for (const QPalette& known : m_kept) {
        // Compares the colours of every group, not the group in use.
        if (known == palette) {
            QPalette same = known; // the same identity, so the same cached pictures
            same.setCurrentColorGroup(palette.currentColorGroup());
            return same;
        }
    }
    if (m_capacity == 0)
        return palette;
    if (m_kept.size() == m_capacity)
        m_kept.erase(m_kept.begin());
    m_kept.push_back(palette);
    return palette;
}

} // namespace bruitel
