/*
 * Keeps the overrides that tests set and the socket library reads. Tests write through the
 * functions in netseams, and library code asks through those in netseams::state. Most settings sit
 * in one Seams object without a lock, so they must not be changed while another thread reads them.
 * The look-up hold and the look-up counter stand apart because resolver and other threads use them
 * at the same time.
 */
#include "platform/net/NetSeams.h"
#include "platform/net/RecentAnswer.h"
#include "platform/net/SeamState.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace netseams {
namespace {

// The default values are the production behaviour: ResetNetSeams restores it by assigning a fresh
// Seams.
struct Seams {
    bool failStartup = false;
    bool failTimers = false;
    UINT clockScale = 1;
    // Empty while the clock runs; once stopped, the time at which it stands.
    std::optional<std::chrono::steady_clock::time_point> waitClock;
    std::map<std::pair<std::string, std::string>, state::ServiceOverride> services;
    std::map<std::string, state::HostOverride> hosts;
    std::string trustedCertificates;
    std::vector<state::HttpsHost> httpsHosts;
};

Seams& Current()
{
    static Seams seams;
    return seams;
}

// The hold is shared with the resolver threads, so it has a lock of its own.
struct LookupHold {
    // A mutex cannot be assigned, so the hold could not be a member of Seams, which ResetNetSeams
    // overwrites whole.
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};

LookupHold& Hold()
{
    static LookupHold hold;
    return hold;
}

// Look-ups may be asked on any thread.
std::atomic<int> hostLookupsAsked{0};

}  // namespace

void FailSocketStartup(bool fail) { Current().failStartup = fail; }

void FailTimerCreation(bool fail) { Current().failTimers = fail; }

// A scale of 0 is raised to 1, real time.
void SetTimerClockScale(UINT scale) { Current().clockScale = std::max<UINT>(scale, 1); }

void StopWaitClock()
{
    // Stopping again keeps the time already set, along with any moves made since.
    if (!Current().waitClock) {
        Current().waitClock = std::chrono::steady_clock::now();
    }
}

void MoveWaitClock(int milliseconds)
{
    // Without a stopped clock a move does nothing. After a stop, two moves of 16 leave it 32 ms
    // on.
    if (Current().waitClock) {
        *Current().waitClock += std::chrono::milliseconds(milliseconds);
    }
}

void SetServiceEntry(const char* name, const char* protocol, u_short port)
{
    Current().services[{name, protocol}] = state::ServiceOverride{port};
}

void RemoveServiceEntry(const char* name, const char* protocol)
{
    // The entry stays in the map with no port, which tells "no such service" from "not
    // overridden".
    Current().services[{name, protocol}] = state::ServiceOverride{std::nullopt};
}

void SetHostEntry(const char* name, const char* dottedQuad)
{
    Current().hosts[name] = state::HostOverride{std::string(dottedQuad)};
    // An answer remembered from before must not stand in for the new entry.
    recentanswer::Forget();
}

void SetHostUnknown(const char* name)
{
    Current().hosts[name] = state::HostOverride{std::nullopt};
    recentanswer::Forget();
}

void TrustOnlyCertificates(const char* caFile) { Current().trustedCertificates = caFile; }

void MapHttpsHost(const char* name, u_short port, const char* address)
{
    // The final true marks the host as excused from address vetting; ResolveHttpsHost passes
    // false. Entries are appended, so a second one for the same name and port does not replace the
    // first.
    Current().httpsHosts.push_back(state::HttpsHost{name, port, address, true});
}

void ResolveHttpsHost(const char* name, u_short port, const char* address)
{
    Current().httpsHosts.push_back(state::HttpsHost{name, port, address, false});
}

void HoldHostLookups(bool hold)
{
    LookupHold& lookups = Hold();
    {
        // Changing the flag under the mutex keeps a waiter from missing the release between its
        // check and its sleep. The lock ends before the notify, so woken threads need not wait for
        // it.
        const std::lock_guard lock(lookups.mutex);
        lookups.held = hold;
    }
    lookups.released.notify_all();
}

int HostLookupsAsked() { return hostLookupsAsked.load(); }

void AgeRememberedAnswer(int seconds) { recentanswer::Age(seconds); }

void ResetNetSeams()
{
    Current() = Seams{};
    hostLookupsAsked.store(0);
    // Look-ups still waiting are let go here, since the hold is not part of Seams.
    HoldHostLookups(false);
    recentanswer::Forget();
}

namespace state {

bool SocketStartupFails() { return Current().failStartup; }

bool TimerCreationFails() { return Current().failTimers; }

UINT TimerClockScale() { return Current().clockScale; }

std::optional<std::chrono::steady_clock::time_point> StoppedWaitClock() { return Current().waitClock; }

const ServiceOverride* FindServiceOverride(const std::string& name, const std::string& protocol)
{
    const auto found = Current().services.find({name, protocol});
    // Null means no override, while an entry without a port means the service is unknown. The
    // pointer survives later additions to the map but not a reset.
    return found == Current().services.end() ? nullptr : &found->second;
}

const HostOverride* FindHostOverride(const std::string& name)
{
    const auto found = Current().hosts.find(name);
    return found == Current().hosts.end() ? nullptr : &found->second;
}

const std::string& TrustedCertificates() { return Current().trustedCertificates; }

const std::vector<HttpsHost>& HttpsHosts() { return Current().httpsHosts; }

void CountHostLookup() { hostLookupsAsked.fetch_add(1); }

void WaitWhileHostLookupsHeld()
{
    LookupHold& lookups = Hold();
    std::unique_lock lock(lookups.mutex);
    // The predicate returns at once when nothing is held and sends a thread woken without a
    // release back to waiting.
    lookups.released.wait_for(lock, std::chrono::seconds(10), [&] { return !lookups.held; });
}

}  // namespace state
}  // namespace netseams
