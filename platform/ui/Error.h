#pragma once
// The toolkit raises the platform's one error type with the runtime's numbers.
#include "error/Error.h"

namespace ui {
using Error = platform::Error;
namespace err = platform::err;
} // namespace ui
