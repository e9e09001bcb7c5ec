#pragma once

#include "platform/core/Types.h"
#include "platform/net/SocketTypes.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// What the test seams currently ask of the socket library (all off by default).
namespace netseams::state {

bool SocketStartupFails();
bool TimerCreationFails();
UINT TimerClockScale();
// The stopped wait clock's time, or nullopt while it runs.
std::optional<std::chrono::steady_clock::time_point> StoppedWaitClock();

// A service entry a test set: a port (host order), or nullopt for "no entry".
struct ServiceOverride {
    std::optional<u_short> port;
};
const ServiceOverride* FindServiceOverride(const std::string& name, const std::string& protocol);

// A host entry a test set: a dotted quad, or nullopt for "unknown host".
struct HostOverride {
    std::optional<std::string> address;
};
const HostOverride* FindHostOverride(const std::string& name);

// The CA file HTTPS GETs trust, "" for the system's store.
const std::string& TrustedCertificates();
// Where HTTPS GETs find a name: the test's own servers (excused from the
// rule on handed-over URLs) or an address as a resolver would give it.
struct HttpsHost {
    std::string name;
    u_short port = 0;
    std::string address;
    bool excused = true;
};
const std::vector<HttpsHost>& HttpsHosts();

// Called by gethostbyname for each name it gives its resolver thread.
void CountHostLookup();

// Called on a resolver thread: returns once host look-ups are no longer held.
void WaitWhileHostLookupsHeld();

}  // namespace netseams::state
