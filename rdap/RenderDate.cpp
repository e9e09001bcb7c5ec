/*
 * Reads an RFC 3339 date by cutting pieces off the front of a string_view, and keeps it as whole
 * seconds in UTC with a flag for a date that has no time. SummaryDate writes that instant and its
 * distance from the given time, and SameDate compares two of them. Text that does not parse is no
 * error: it is shown or compared as it came.
 */
#include "rdap/RenderDate.h"

#include <cstdio>
#include <optional>

namespace {

using namespace std::chrono;

// In seconds, as the clock's own unit spans only some centuries and
// answers may name any year.
struct Instant {
    sys_seconds at;
    // Set when the text held no time. The day then shows alone, and counts as passed only once it
    // is over.
    bool dateOnly = false;
};

// The number of the given digits at the front of the text, taken from it.
std::optional<int> TakeNumber(std::string_view& text, std::size_t digits)
{
    if (text.size() < digits) {
        return std::nullopt;
    }
    int number = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        number = number * 10 + (text[i] - '0');
    }
    // Cut only after the digits have been checked, so a failed call leaves the text as it was.
    text.remove_prefix(digits);
    return number;
}

bool TakeChar(std::string_view& text, std::string_view choices)
{
    if (text.empty() || choices.find(text.front()) == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// The offset east of UTC that ends a date-time ("Z", "+01:00", "-0400"),
// zero when there is none.
std::optional<minutes> TakeOffset(std::string_view& text)
{
    if (text.empty() || TakeChar(text, "Zz")) {
        return minutes(0);
    }
    // The sign is read before TakeChar removes it; empty text has returned above, so front() is
    // valid.
    const bool west = text.front() == '-';
    if (!TakeChar(text, "+-")) {
        return std::nullopt;
    }
    const auto hours = TakeNumber(text, 2);
    // The colon may be missing, so the result is ignored: "+0530" and "+05:30" both give 330
    // minutes.
    TakeChar(text, ":");
    const auto mins = TakeNumber(text, 2);
    if (!hours || !mins || *hours > 23 || *mins > 59) {
        return std::nullopt;
    }
    const minutes offset(*hours * 60 + *mins);
    return west ? -offset : offset;
}

std::optional<Instant> ParseDate(std::string_view text)
{
    const auto year = TakeNumber(text, 4);
    const bool dash1 = TakeChar(text, "-");
    const auto month = TakeNumber(text, 2);
    const bool dash2 = TakeChar(text, "-");
    const auto day = TakeNumber(text, 2);
    if (!year || !dash1 || !month || !dash2 || !day) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // Refuses what the calendar lacks, such as month 13 or 30 February.
    if (!date.ok()) {
        return std::nullopt;
    }
    if (text.empty()) {
        return Instant{sys_days(date), true};
    }
    if (!TakeChar(text, "Tt ")) {
        return std::nullopt;
    }
    const auto hour = TakeNumber(text, 2);
    const bool colon1 = TakeChar(text, ":");
    const auto minute = TakeNumber(text, 2);
    const bool colon2 = TakeChar(text, ":");
    const auto second = TakeNumber(text, 2);
    // Second 60 passes, for leap seconds, and carries over: 23:59:60 becomes 00:00:00 of the next
    // day.
    if (!hour || !colon1 || !minute || !colon2 || !second || *hour > 23 || *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    // Parts of a second do not change the day a summary counts.
    if (TakeChar(text, ".")) {
        while (TakeChar(text, "0123456789")) {
        }
    }
    const auto offset = TakeOffset(text);
    if (!offset || !text.empty()) {
        return std::nullopt;
    }
    // Time east of UTC runs ahead of it, so the offset is subtracted: 01:30 at +02:00 is 23:30 UTC
    // on the day before.
    return Instant{sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) - *offset};
}

std::string UtcText(const Instant& instant)
{
    // floor also rounds down before 1970, where a duration_cast would round towards zero and land
    // on the following day.
    const auto day = floor<days>(instant.at);
    const year_month_day date(day);
    const hh_mm_ss time(floor<seconds>(instant.at - day));
    char text[64];
    if (instant.dateOnly) {
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    } else {
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld UTC", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                      static_cast<long>(time.seconds().count()));
    }
    return text;
}

std::string Days(long count) { return std::to_string(count) + (count == 1 ? " day" : " days"); }

std::string Distance(const Instant& instant, bool expiry, system_clock::time_point clock)
{
    const sys_seconds now = floor<seconds>(clock);
    // Counts calendar days, not spans of 24 hours: from 23:00 to 01:00 the next morning is one
    // day.
    const long apart = (floor<days>(instant.at) - floor<days>(now)).count();
    // An instant passes at its second, so an expiry earlier today reads "expired today".
    const bool passed = instant.dateOnly ? apart < 0 : instant.at < now;
    const std::string expired = expiry && passed ? "expired " : "";
    if (apart == 0) {
        return expired + "today";
    }
    return apart > 0 ? "in " + Days(apart) : expired + Days(-apart) + " ago";
}

}  // namespace

std::string SummaryDate(std::string_view date, bool expiry, system_clock::time_point now)
{
    const auto instant = ParseDate(date);
    if (!instant) {
        return std::string(date);
    }
    return UtcText(*instant) + " (" + Distance(*instant, expiry, now) + ")";
}

bool SameDate(std::string_view one, std::string_view other)
{
    const auto first = ParseDate(one);
    const auto second = ParseDate(other);
    // Only the instants count, so a date without a time equals midnight UTC of that day.
    return first && second ? first->at == second->at : one == other;
}
