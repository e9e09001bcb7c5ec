#pragma once

#include "platform/net/SocketTypes.h"

#include <string>

// The last name this thread resolved and the first address found, kept for a
// moment. A connect to a name resolved just before goes to the address that
// look-up gave instead of asking again: a second answer could name another
// address than the one already shown, and a real name server costs a round
// trip.
namespace recentanswer {

void Remember(const std::string& name, IN_ADDR address);
// Whether name was resolved on this thread within the moment; if so, its address.
bool Recall(const std::string& name, IN_ADDR* address);
void Forget();

}  // namespace recentanswer
