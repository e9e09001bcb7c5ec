#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The lines of a rendered answer: UTF-8, each ending in CR LF, indented two
// spaces a level. A line break inside a value starts a line of its own one
// level deeper, so server text never breaks the layout, and a NUL becomes
// U+FFFD, since the view ends its text at a NUL. Past its size limit the
// text takes no more lines and ends with a line that says so.
class RenderedText {
public:
    explicit RenderedText(std::size_t limit) : m_limit(limit) {}

    // "label: value"; "label:" when the value is empty; the value alone
    // when the label is.
    void Line(int level, std::string_view label, std::string_view value);
    void Heading(int level, std::string_view label) { Line(level, label, {}); }
    void Text(int level, std::string_view text) { Line(level, {}, text); }
    // Text as it came, each of its lines unindented.
    void Verbatim(std::string_view text);
    void Blank();
    // While on, lines go to a closing block that follows every other line
    // after a blank one, under the heading line, which shows only when a
    // line follows it.
    void WriteToEnd(bool on) { m_toEnd = on; }
    void SetEndHeading(std::string_view label) { m_endHeading = std::string(label) + ":"; }
    // Puts the closing block written so far here; later lines follow it.
    void CloseEnd();

    std::string Take();

private:
    void Lines(int level, int nextLevel, std::string_view text);
    void Append(int level, std::string_view line);

    std::size_t m_limit;
    std::string m_line;
    std::string m_text;
    std::string m_end;
    std::string m_endHeading;
    bool m_toEnd = false;
    bool m_full = false;
};
