/*
 * Parses leading blanks, an optional plus sign, digits and trailing blanks by hand, and writes
 * value only once the text has passed.
 */
#include "platform/ui/UnsignedText.h"

#include <limits>

namespace {

constexpr qsizetype kCharactersRead = 31;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

bool ParseUnsignedText(const QString& field, UINT& value)
{
    // Characters past the 31st are dropped unread.
    const QString text = field.left(kCharactersRead);
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && text[i] == u'-') {
        return false;
    }
    // This stays on a plus sign, so "+5" is accepted but "+0" fails the zero test below.
    const qsizetype first = i;
    if (i < text.size() && text[i] == u'+') {
        ++i;
    }
    constexpr unsigned long long kMax = std::numeric_limits<UINT>::max();
    unsigned long long number = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        // Clamped at every step, so the multiplication cannot overflow 64 bits: 4294967296 becomes
        // 4294967295.
        number = std::min(kMax, number * 10 + static_cast<unsigned>(text[i].unicode() - u'0'));
        ++i;
    }
    // A zero must be written as one: this rejects an empty field and one without digits.
    if (number == 0 && (first == text.size() || text[first] != u'0')) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (!IsBlank(text[i])) {
            return false;
        }
    }
    value = static_cast<UINT>(number);
    return true;
}
