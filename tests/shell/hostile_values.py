"""Texts a command line makes hard, for the tests that write command lines from JSON: empty,
flag-like, command-like, holding = or blanks or control characters, and beyond ASCII (accents,
a combining mark, emoji, zero-width and line-separator characters)."""

HOSTILE = ["", "-", "-x", "-h", "-V", "--help", "--version", "--", "--=", "--reply-to=x", "a=b",
           "help", "live", "two words", " ", "\"quoted\" \\ back", "\t\n\x01\x7f", "\n\t\x1b[31m",
           "caf\u00e9 \U0001F600 e\u0301 \u200b \u2028"]
