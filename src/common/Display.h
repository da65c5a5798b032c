#pragma once

#include <array>
#include <cstdint>

namespace bruitel {

// The eight display flags of the main window (its three side panels, its tall layout, its
// three command groups and its group of panel toggles).
struct DisplayOptions {
    bool WadFunctions = false;
    bool PgmFunctions = false;
    bool Modifications = false;
    bool EditFunctions = false;
    bool Wads = false;
    bool LettersObjects = false;
    bool Samples = false;
    bool LineInSoundsTxt = false;
    bool operator==(const DisplayOptions&) const = default;
};

// The main window as designed: the line in sounds.txt and the modifications shown, every other
// panel closed.
constexpr DisplayOptions DesignDisplay() {
    DisplayOptions design;
    design.LineInSoundsTxt = true;
    design.Modifications = true;
    return design;
}

// A colour as stored in the parameter file: &H00BBGGRR.
using ColorValue = std::uint32_t;

struct ColorPair {
    ColorValue Back = 0;
    ColorValue Text = 0;
    bool operator==(const ColorPair&) const = default;
};

inline constexpr std::size_t ColorPairCount = 6;
using ColorPairs = std::array<ColorPair, ColorPairCount>;

// The default colours (background, text) of pairs 0 to 5.
inline constexpr ColorPairs DefaultColorPairs() {
    return {{{0x404040, 0xDFFFFF},
             {0x001020, 0xDFFFFF},
             {0x200000, 0xDFFFFF},
             {0x002000, 0xDFFFFF},
             {0x101000, 0xDFFFFF},
             {0xE0E0E0, 0x000000}}};
}

} // namespace bruitel
