#pragma once

#include "TempFolder.h"

namespace bruitel::testing_support {

// The fixture library's temporary folder, under the name these tests use.
using ScratchFolder = TempFolder;

} // namespace bruitel::testing_support
