#include "platform/net/RecentAnswer.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Far below any name's time to live, long enough for a connect that follows
// its look-up.
constexpr auto kAnswerLifetime = std::chrono::seconds(1);

struct Answer {
    std::string name;
    IN_ADDR address{};
    Clock::time_point when;
};

thread_local Answer recent;

}  // namespace

namespace recentanswer {

void Remember(const std::string& name, IN_ADDR address) { recent = Answer{name, address, Clock::now()}; }

bool Recall(const std::string& name, IN_ADDR* address)
{
    if (recent.name.empty() || recent.name != name || Clock::now() - recent.when >= kAnswerLifetime) {
        return false;
    }
    *address = recent.address;
    return true;
}

void Forget() { recent = Answer{}; }

}  // namespace recentanswer
