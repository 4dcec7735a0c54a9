#pragma once
// The refusal value of a parse: the engine's error kinds and contexts, unchanged.

#include "cmdline/error.hpp"

namespace tavrin {

using ErrorContext = cmdline::ErrorContext;
using ErrorKind = cmdline::ErrorKind;
using ParseError = cmdline::ParseError;

}  // namespace tavrin
