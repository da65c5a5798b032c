#include "app/FmSFX.h"

namespace bruitel {

void FmSFX::connectEditControls() {}

} // namespace bruitel
