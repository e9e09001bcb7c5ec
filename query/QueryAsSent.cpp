#include "query/QueryAsSent.h"

#include <idn2.h>
#include <unictype.h>
#include <unistr.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The label separators of IDNA: the full stop and the ideographic, fullwidth
// and halfwidth ideographic full stops, in UTF-8.
constexpr std::string_view kDots[] = {".", "\xE3\x80\x82", "\xEF\xBC\x8E", "\xEF\xBD\xA1"};

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A dot at the very end only marks a name as complete: "müller." is still one word.
bool HasDotBetweenLabels(std::string_view text)
{
    for (std::string_view dot : kDots) {
        if (text.ends_with(dot)) {
            text.remove_suffix(dot.size());
            break;
        }
    }
    return std::any_of(std::begin(kDots), std::end(kDots),
                       [text](std::string_view dot) { return text.find(dot) != std::string_view::npos; });
}

bool IsHostLabel(std::string_view label)
{
    return !label.empty() && std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Letters, digits and hyphens in labels that are not empty, with one final dot
// allowed. The converter checks the rules of IDNA but lets other ASCII through.
bool IsHostName(std::string_view name)
{
    if (name.ends_with('.')) {
        name.remove_suffix(1);
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('.', start);
        if (!IsHostLabel(name.substr(start, end - start))) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// UTS 46 maps the capital sharp s to "ß" since Unicode 15.1; the converter's
// older table still makes it "ss", which names another domain.
std::string WithCapitalSharpSMapped(std::string text)
{
    constexpr std::string_view kCapitalSharpS = "\xE1\xBA\x9E";
    constexpr std::string_view kSharpS = "\xC3\x9F";
    for (std::size_t at = text.find(kCapitalSharpS); at != std::string::npos; at = text.find(kCapitalSharpS, at))
        text.replace(at, kCapitalSharpS.size(), kSharpS);
    return text;
}

// Rule 4 of the bidi rule (RFC 5893), which the converter leaves unchecked: a
// label with an Arabic-Indic digit (class AN) holds no European digit (EN),
// and the other way round. The label is UTF-8 as the converter mapped it.
bool MixesDigitKinds(std::string_view label)
{
    bool european = false;
    bool arabic = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(label.data());
    for (std::size_t at = 0; at < label.size();) {
        ucs4_t character = 0;
        at += static_cast<std::size_t>(u8_mbtouc(&character, bytes + at, label.size() - at));
        const int kind = uc_bidi_class(character);
        european = european || kind == UC_BIDI_EN;
        arabic = arabic || kind == UC_BIDI_AN;
    }
    return european && arabic;
}

// The converted name read back as Unicode, checked label by label.
bool KeepsBidiRule(const char* converted)
{
    char* unicode = nullptr;
    const int result = idn2_to_unicode_8z8z(converted, &unicode, 0);
    const std::unique_ptr<char, decltype(&idn2_free)> owned(unicode, &idn2_free);
    if (result != IDN2_OK)
        return false;
    const std::string_view name(unicode);
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('.', start);
        if (MixesDigitKinds(name.substr(start, end - start)))
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

}  // namespace

CString QueryAsSent(const CString& query)
{
    const std::string& text = query.Bytes();
    // A NUL byte would end the text the converter reads before the query ends.
    if (IsAscii(text) || !HasDotBetweenLabels(text) || text.find('\0') != std::string::npos) {
        return query;
    }
    char* converted = nullptr;
    // Non-transitional processing keeps "ß" and the final sigma as they are,
    // as registries register them today.
    const int result =
        idn2_to_ascii_8z(WithCapitalSharpSMapped(text).c_str(), &converted, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    const std::unique_ptr<char, decltype(&idn2_free)> owned(converted, &idn2_free);
    if (result != IDN2_OK || !IsHostName(converted) || !KeepsBidiRule(converted)) {
        return query;
    }
    return CString(converted);
}
