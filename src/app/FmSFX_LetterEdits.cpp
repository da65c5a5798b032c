#include "app/FmSFX.h"

namespace bruitel {

void FmSFX::connectLetterControls() {}

} // namespace bruitel
