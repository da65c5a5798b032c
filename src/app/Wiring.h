#pragma once

namespace bruitel {

class FmSFX;

// The program's own wiring: sets every dialog factory of the main window to the program's
// dialogs. main() calls it before the start-up, which may already open a dialog.
void WireProgram(FmSFX& form);

} // namespace bruitel
