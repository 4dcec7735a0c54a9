#include "cmdline/text_escape.hpp"

#include <algorithm>
#include <cstddef>

namespace cmdline {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool in_ranges(std::span<const detail::CodePointRange> ranges, char32_t c) noexcept {
    // First range whose end is not before c; c is inside it if it has started.
    const auto it = std::ranges::lower_bound(ranges, static_cast<std::uint32_t>(c), {},
                                             &detail::CodePointRange::last);
    return it != ranges.end() && it->first <= c;
}

constexpr char kLowerHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";

void append_code_point_escape(std::string& out, char32_t c) {
    char digits[8];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = kLowerHex[c & 0xF];
        c >>= 4;
    } while (c != 0);
    out += "\\u{";
    out.append(p, end);
    out += '}';
}

void append_byte_escape(std::string& out, unsigned char byte) {
    const char text[4] = {'\\', 'x', kUpperHex[byte >> 4], kUpperHex[byte & 0xF]};
    out.append(text, sizeof text);
}

/// Result of decoding one UTF-8 sequence at the start of a byte string.
struct Decoded {
    char32_t code_point;  // valid only when `valid`
    std::size_t length;   // bytes consumed; at least 1
    bool valid;
};

/// Decodes the well-formed UTF-8 sequence at the start of `bytes` (which is not
/// empty). When the bytes are ill-formed, reports the maximal subpart: the lead
/// byte plus the continuation bytes that still fitted a well-formed sequence.
/// The allowed second-byte ranges exclude overlong forms, surrogates
/// (ED A0..BF) and code points above U+10FFFF (F4 90..BF, F5..FF).
Decoded decode_utf8(std::string_view bytes) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1, true};
    }

    std::size_t length = 0;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    char32_t code_point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0F;
        if (lead == 0xE0) {
            second_min = 0xA0;
        } else if (lead == 0xED) {
            second_max = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07;
        if (lead == 0xF0) {
            second_min = 0x90;
        } else if (lead == 0xF4) {
            second_max = 0x8F;
        }
    } else {
        // Continuation byte, C0/C1 (always overlong) or F5..FF.
        return {0, 1, false};
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) {
            return {0, i, false};
        }
        const unsigned char next = byte(i);
        const unsigned char min = i == 1 ? second_min : 0x80;
        const unsigned char max = i == 1 ? second_max : 0xBF;
        if (next < min || next > max) {
            return {0, i, false};
        }
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return {code_point, length, true};
}

/// Appends one ASCII character, escaped if needed.
void append_ascii(std::string& out, char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\t': out += "\\t"; return;
        case '\r': out += "\\r"; return;
        case '\n': out += "\\n"; return;
        case '\0': out += "\\0"; return;
        default: break;
    }
    if (c >= 0x20 && c <= 0x7E) {
        out += c;
    } else {
        append_code_point_escape(out, static_cast<unsigned char>(c));
    }
}

}  // namespace

bool is_printable(char32_t c) noexcept {
    if (c < 0x80) {
        return c >= 0x20 && c <= 0x7E;
    }
    return c <= kMaxCodePoint && !in_ranges(detail::not_printable_ranges(), c);
}

bool is_grapheme_extend(char32_t c) noexcept {
    // No ASCII code point is a grapheme extender.
    return c >= 0x80 && c <= kMaxCodePoint && in_ranges(detail::grapheme_extend_ranges(), c);
}

void append_escaped(std::string& out, std::string_view bytes) {
    while (!bytes.empty()) {
        const Decoded d = decode_utf8(bytes);
        if (!d.valid) {
            for (std::size_t i = 0; i < d.length; ++i) {
                append_byte_escape(out, static_cast<unsigned char>(bytes[i]));
            }
        } else if (d.code_point < 0x80) {
            append_ascii(out, bytes.front());
        } else if (is_grapheme_extend(d.code_point) || !is_printable(d.code_point)) {
            append_code_point_escape(out, d.code_point);
        } else {
            out.append(bytes.substr(0, d.length));
        }
        bytes.remove_prefix(d.length);
    }
}

std::string quoted(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    append_escaped(out, bytes);
    out += '"';
    return out;
}

}  // namespace cmdline
