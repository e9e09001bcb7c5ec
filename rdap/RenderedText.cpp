#include "rdap/RenderedText.h"

#include <algorithm>

namespace {

// Deeper levels are shown at this one, so indentation stays bounded.
constexpr int kDeepestIndent = 24;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Where the text's first line ends: at its first CR or LF, else at its end.
// Each of the two is looked for by the library's wide search, the CR only
// before the LF, so a text of many lines is read once. A 386 KB answer's
// render under callgrind: 36.4 million instructions before Line's one
// buffer and the append in place below, 23.5 million after; 22.0 million
// before the wide searches here and in ShownSize, 19.5 million after.
std::size_t LineEnd(std::string_view text)
{
    const std::size_t lf = std::min(text.find('\n'), text.size());
    return std::min(text.substr(0, lf).find('\r'), lf);
}

// The bytes the line takes once each NUL shows as U+FFFD.
std::size_t ShownSize(std::string_view line)
{
    std::size_t size = line.size();
    for (std::size_t nul = line.find('\0'); nul != std::string_view::npos; nul = line.find('\0', nul + 1)) {
        size += kReplacement.size() - 1;
    }
    return size;
}

// Appends the line, each NUL as U+FFFD, in place rather than through a copy.
void AppendShown(std::string& text, std::string_view line)
{
    for (std::size_t nul = line.find('\0'); nul != std::string_view::npos; nul = line.find('\0')) {
        text.append(line.substr(0, nul));
        text.append(kReplacement);
        line.remove_prefix(nul + 1);
    }
    text.append(line);
}

}  // namespace

void RenderedText::Line(int level, std::string_view label, std::string_view value)
{
    // One buffer for every line, which keeps its room from line to line.
    m_line.assign(label);
    if (!label.empty()) {
        m_line += value.empty() ? ":" : ": ";
    }
    m_line += value;
    Lines(level, level + 1, m_line);
}

void RenderedText::Verbatim(std::string_view text) { Lines(0, 0, text); }

void RenderedText::Lines(int level, int nextLevel, std::string_view text)
{
    // CR LF, CR and LF each end a line.
    std::string_view rest = text;
    for (int lineLevel = level;; lineLevel = nextLevel) {
        const std::size_t end = LineEnd(rest);
        Append(lineLevel, rest.substr(0, end));
        if (end == rest.size()) {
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
    // The closing block's heading and the blank line before it count too.
    if (m_full || m_text.size() + m_end.size() + m_endHeading.size() + indent + ShownSize(line) + 6 > m_limit) {
        m_full = true;
        return;
    }
    std::string& text = m_toEnd ? m_end : m_text;
    if (m_toEnd && m_end.empty() && !m_endHeading.empty()) {
        text += m_endHeading + "\r\n";
    }
    text.append(indent, ' ');
    AppendShown(text, line);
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
