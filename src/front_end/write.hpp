#pragma once
// Writing the front end's one text and choosing the exit status, so that output that cannot be
// delivered is never reported as success.

#include <string_view>

#include "front_end/format.hpp"
#include "front_end/outcome.hpp"

namespace tavrin {

/// Exit status when the text could not be written (full disk, closed descriptor): neither
/// success nor 2, which means a refused command line. EX_IOERR of sysexits.h.
inline constexpr int write_failed_status = 74;
/// Exit status when the reader closed the pipe early, as if ended by SIGPIPE.
inline constexpr int reader_gone_status = 128 + 13;

/// Writes all of `text` to `fd`; 0, or the errno of the write that failed.
[[nodiscard]] int write_all(int fd, std::string_view text) noexcept;

/// Writes the outcome's text to its stream and returns the exit status: the outcome's own when
/// every byte was written; when the reader has gone (EPIPE), reader_gone_status without a word;
/// otherwise write_failed_status, with "tavrin: cannot write to standard output: <reason>" on
/// stderr as far as stderr still works. In JSON that line is the message of a refusal of kind
/// `output-failed`, so a program still reads exactly one line of JSON.
[[nodiscard]] int deliver(const Outcome& outcome, Format format = Format::text) noexcept;

}  // namespace tavrin
