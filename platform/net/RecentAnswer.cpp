#include "platform/net/RecentAnswer.h"

#include <chrono>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Well below the times to live that WHOIS servers' names are given, long
// enough for the user's next query to the same server. Answering from memory
// spares the look-up's worker thread: a session of a 16 KB reply on one
// processor went from 1.22-1.23 to 1.18-1.20 times its floor (bench
// DialogSession/0).
constexpr auto kAnswerLifetime = std::chrono::seconds(30);

struct Kept {
    std::string name;
    recentanswer::Answer answer;
    Clock::time_point when;
};

thread_local Kept recent;

}  // namespace

namespace recentanswer {

void Remember(const std::string& name, Answer answer) { recent = Kept{name, std::move(answer), Clock::now()}; }

std::optional<Answer> Recall(const std::string& name)
{
    if (recent.name.empty() || recent.name != name || Clock::now() - recent.when >= kAnswerLifetime) {
        return std::nullopt;
    }
    return recent.answer;
}

bool Recall(const std::string& name, IN_ADDR* address)
{
    const std::optional<Answer> answer = Recall(name);
    if (!answer || answer->addresses.empty()) {
        return false;
    }
    *address = answer->addresses.front();
    return true;
}

void Forget() { recent = Kept{}; }

void Age(int seconds) { recent.when -= std::chrono::seconds(seconds); }

}  // namespace recentanswer
