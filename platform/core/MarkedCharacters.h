#pragma once

#include <cstdio>
#include <string>

// The C1 controls U+0080 to U+009F, which fonts draw as missing glyphs (NEL
// among them, a line break to some readers).
inline bool IsC1Control(char32_t c) { return c >= 0x80 && c <= 0x9F; }

// The characters that text from a server shows as a mark (<U+XXXX>) instead
// of as themselves: the C1 controls, and those a text engine would apply
// instead of showing: the line and paragraph separators, the two Qt keeps for
// frame bounds (U+FDD0, U+FDD1), and the bidirectional embeddings, overrides
// and isolates, with which a server could make its text read in another order
// than its bytes. The marks LRM, RLM and ALM act only as a letter of their
// direction would, and form feed and vertical tab break no line: they show as
// they are. The result view and the RDAP boxes both mark these.
inline bool ShowsAsMark(char32_t c)
{
    if (c < 0x2028) {
        return IsC1Control(c);  // the usual case, checked first
    }
    return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The mark for a character: its code point in plain ASCII, which neither
// breaks lines nor reorders.
inline std::string MarkFor(char32_t c)
{
    char mark[sizeof "<U+10FFFF>"];
    std::snprintf(mark, sizeof mark, "<U+%04X>", static_cast<unsigned>(c));
    return mark;
}
