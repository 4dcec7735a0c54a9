/*
 * Sends one finished text to its stream and turns the result into an exit status. deliver hands
 * the text to write_all, which loops until no byte is left, and after a failure other than EPIPE
 * makes one more attempt, a message on stderr.
 */
#include "front_end/write.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "json/writer.hpp"

namespace tavrin {

int write_all(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      // A signal came before any byte was taken, so the same text is tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take only part: of 10 bytes with 4 written, the next turn sends the last 6.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int deliver(const Outcome& outcome, Format format) noexcept {
  const bool to_stdout = outcome.stream == Outcome::Stream::out;
  const int error = write_all(to_stdout ? STDOUT_FILENO : STDERR_FILENO, outcome.text);
  if (error == 0) return outcome.status;
  if (error == EPIPE) return reader_gone_status;
  try {
    std::string message = "tavrin: cannot write to ";
    message += to_stdout ? "standard output" : "standard error";
    message += ": ";
    message += std::strerror(error);
    if (format == Format::json) {
      std::string json;
      json::Writer(json)
          .begin_object()
          .key("error")
          .begin_object()
          .key("kind")
          .string("output-failed")
          .key("message")
          .string(message)
          .end_object()
          .end_object();
      message = std::move(json);
    }
    // Added after the JSON wrapping, so both forms end in one line break outside the message.
    message += '\n';
    (void)write_all(STDERR_FILENO, message);
  } catch (...) {
    // Out of memory for the message: the exit status still tells.
  }
  return write_failed_status;
}

}  // namespace tavrin
