#pragma once
// The refusal value of a parse: the engine's error kinds, unchanged.

#include "cmdline/error.hpp"

namespace tavrin {

using ErrorKind = cmdline::ErrorKind;
using ParseError = cmdline::ParseError;

}  // namespace tavrin
