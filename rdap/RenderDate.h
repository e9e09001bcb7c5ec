#pragma once

#include <chrono>
#include <string>
#include <string_view>

// An RFC 3339 date as a summary shows it: the instant in UTC, then how many
// calendar days (in UTC) it lies from now: "2029-07-18 08:26:59 UTC (in 950
// days)", "(today)", "(12 days ago)", and for an expiry that has passed
// "(expired 168 days ago)". A date without a time shows as the day alone, a
// time without an offset counts as UTC, and what is no such date shows as
// it came.
std::string SummaryDate(std::string_view date, bool expiry, std::chrono::system_clock::time_point now);

// Whether the two dates name the same instant (or, when either is no date,
// are the same text).
bool SameDate(std::string_view one, std::string_view other);
