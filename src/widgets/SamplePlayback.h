#pragma once

#include "common/Language.h"

#include <filesystem>
#include <string>

namespace bruitel {

class Platform;

// Plays "<name>.wav" of `folder` (found without regard to case) through the platform, or says
// that it is missing or cannot be played (also when the player finds that out after the play
// has started); an empty name does nothing. For the Play buttons of every window.
void PlaySample(Platform& platform, DisplayLanguage language, const std::filesystem::path& folder,
                const std::string& name);

} // namespace bruitel
