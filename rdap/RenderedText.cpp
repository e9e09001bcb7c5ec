#include "rdap/RenderedText.h"

#include <algorithm>

namespace {

// Deeper levels are shown at this one, so indentation stays bounded.
constexpr int kDeepestIndent = 24;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string WithoutNul(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        c == '\0' ? out.append(kReplacement) : out.append(1, c);
    }
    return out;
}

}  // namespace

void RenderedText::Line(int level, std::string_view label, std::string_view value)
{
    std::string line(label);
    if (!label.empty()) {
        line += value.empty() ? ":" : ": ";
    }
    line += value;
    Lines(level, level + 1, line);
}

void RenderedText::Verbatim(std::string_view text) { Lines(0, 0, text); }

void RenderedText::Lines(int level, int nextLevel, std::string_view text)
{
    // CR LF, CR and LF each end a line.
    std::string_view rest = text;
    for (int lineLevel = level;; lineLevel = nextLevel) {
        const std::size_t end = rest.find_first_of("\r\n");
        Append(lineLevel, rest.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        const std::size_t next = rest.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        rest.remove_prefix(next);
    }
}

void RenderedText::Blank()
{
    const std::string& text = m_toEnd ? m_end : m_text;
    if (!text.empty() && !text.ends_with("\r\n\r\n")) {
        Append(0, {});
    }
}

void RenderedText::Append(int level, std::string_view line)
{
    const std::size_t indent = 2 * static_cast<std::size_t>(std::clamp(level, 0, kDeepestIndent));
    const std::string shown = WithoutNul(line);
    // The closing block's heading and the blank line before it count too.
    if (m_full || m_text.size() + m_end.size() + m_endHeading.size() + indent + shown.size() + 6 > m_limit) {
        m_full = true;
        return;
    }
    std::string& text = m_toEnd ? m_end : m_text;
    if (m_toEnd && m_end.empty() && !m_endHeading.empty()) {
        text += m_endHeading + "\r\n";
    }
    text.append(indent, ' ');
    text += shown;
    text += "\r\n";
}

void RenderedText::CloseEnd()
{
    if (!m_end.empty()) {
        if (!m_text.empty() && !m_text.ends_with("\r\n\r\n")) {
            m_text += "\r\n";
        }
        m_text += m_end;
        m_end.clear();
    }
}

std::string RenderedText::Take()
{
    CloseEnd();
    if (m_full) {
        m_text += "(The rest of this answer is not shown: its text would pass " +
                  std::to_string(m_limit / (1024 * 1024)) + " MiB.)\r\n";
    }
    return std::move(m_text);
}
