// Any body as an RDAP answer: the renderer neither crashes nor hangs, its
// text is UTF-8 in whole CR LF lines without a NUL and within its bound, and
// of a well-formed answer it shows every string, integer and boolean; so does
// the body rendered as a registrar's answer. The readers of one parse give
// what they give on the body, in any order. The other readers of a body take
// it without harm too.
//
// Input: the body.

#include "rdap/RdapRender.h"
#include "rdap/RdapErrorTitle.h"
#include "rdap/RdapJson.h"
#include "rdap/RenderClock.h"
#include "tests/rdap/TextChecks.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kTextBound = 4 * 1024 * 1024;
// A box's title: 200 bytes and the ellipsis that says it was cut.
constexpr std::size_t kTitleBound = 200 + 3;
constexpr std::string_view kCutNote = "(The rest of this answer is not shown";

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "rdap render: %s\n", what);
        std::abort();
    }
}

void RequireWholeText(const std::string& body, const std::string& text)
{
    Require(text.size() <= kTextBound + 128, "the text passes its bound");
    Require(text.find('\0') == std::string::npos, "the text holds a NUL");
    Require(text_checks::IsUtf8(text), "the text is no UTF-8");
    Require(text_checks::WholeLines(text), "the text has a line break that is no CR LF or no line end at its end");
    if (text.find(kCutNote) == std::string::npos) {
        const auto missing = text_checks::MissingScalars(body, text);
        if (!missing.empty()) {
            std::fprintf(stderr, "not shown: \"%s\"\n", missing.front().c_str());
        }
        Require(missing.empty(), "a scalar of the answer is not shown");
    }
}

}  // namespace

// Summaries count days from a fixed instant, so a finding replays the same.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StopRenderClock(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20806)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string text = RenderRdapAnswer(body);
    RequireWholeText(body, text);

    const JsonParse parse = ParseJson(body);
    RequireWholeText(body, RenderRegistrarAnswer(parse, parse));
    Require(RegistrarLink(parse) == RegistrarLink(body), "the registrar link of the parse differs");
    Require(IsRdapJson(parse) == IsRdapJson(body), "the parse's check differs");
    Require(RenderRdapAnswer(parse) == text, "the parse, read before, renders otherwise");

    const std::string title = RdapErrorTitle(body);
    Require(title.size() <= kTitleBound, "the error title is longer than a box takes");
    Require(text_checks::IsUtf8(title), "the error title is no UTF-8");
    return 0;
}
