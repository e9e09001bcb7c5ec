#pragma once

#include <string>
#include <string_view>

// The text made readable for a strict JSON parser without losing a byte of
// what it says: a leading byte order mark goes, a byte that begins no UTF-8
// sequence becomes the Latin-1 character of its value, a control character
// inside a string becomes its \u escape, and the escape of a lone surrogate
// (half of a pair without the other) becomes that of U+FFFD.
std::string RepairedForJson(std::string_view text);

// Whether RepairedForJson would give the text back as it is: no byte order
// mark, every byte well-formed UTF-8, no control character inside a string
// and no escape of a lone surrogate. Such a text is parsed without a copy.
bool IsReadableForJson(std::string_view text);
