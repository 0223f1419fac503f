#pragma once
// The database engine raises the platform's one error type with the engine's numbers.
#include "error/Error.h"

namespace db {
using Error = platform::Error;
namespace err = platform::err;
} // namespace db
