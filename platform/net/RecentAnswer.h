#pragma once

#include "platform/net/SocketTypes.h"

#include <optional>
#include <string>
#include <vector>

// The last name this thread resolved and what the look-up found, kept for a
// while. A look-up of that name within the while is answered from memory, and
// a connect to it goes to the address already shown instead of asking again:
// a second answer could name another address, and a real name server costs a
// round trip.
namespace recentanswer {

struct Answer {
    std::string canonicalName;
    std::vector<IN_ADDR> addresses;
};

void Remember(const std::string& name, Answer answer);
// What name's look-up found on this thread within the while, if it did.
std::optional<Answer> Recall(const std::string& name);
// The first address of that answer, if any.
bool Recall(const std::string& name, IN_ADDR* address);
void Forget();
// Makes the answer kept this much older, as if the time had passed.
void Age(int seconds);

}  // namespace recentanswer
