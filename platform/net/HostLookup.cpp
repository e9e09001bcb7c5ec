#include "platform/net/SocketLibrary.h"

#include "platform/core/SocketError.h"
#include "platform/net/ErrorMapping.h"
#include "platform/net/RecentAnswer.h"
#include "platform/net/SeamState.h"
#include "platform/net/WorkerWait.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The thread's host record and the storage it points into, as the socket
// library keeps one per thread.
struct HostRecord {
    std::string name;
    std::vector<IN_ADDR> addresses;
    std::vector<char*> addressList;
    char* noAliases[1] = {nullptr};
    HOSTENT entry{};

    HOSTENT* Fill(const std::string& hostName, const std::vector<IN_ADDR>& found)
    {
        name = hostName;
        addresses = found;
        addressList.clear();
        for (IN_ADDR& address : addresses) {
            addressList.push_back(reinterpret_cast<char*>(&address));
        }
        addressList.push_back(nullptr);
        entry = HOSTENT{name.data(), noAliases, AF_INET, sizeof(IN_ADDR), addressList.data()};
        return &entry;
    }
};

thread_local HostRecord hostRecord;
thread_local char dottedQuadText[INET_ADDRSTRLEN];

// What a look-up found, made on the resolver thread and taken over by the
// thread that asked: the name and its addresses, or the socket error code.
struct Resolution {
    bool found = false;
    int error = 0;
    std::string name;
    std::vector<IN_ADDR> addresses;
};

bool ParseDottedQuad(const std::string& text, IN_ADDR* address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) {
        return false;
    }
    address->s_addr = parsed.s_addr;
    return true;
}

Resolution ResolveOverride(const std::string& name, const netseams::state::HostOverride& entry)
{
    IN_ADDR address{};
    if (!entry.address || !ParseDottedQuad(*entry.address, &address)) {
        return Resolution{false, WSAHOST_NOT_FOUND, {}, {}};
    }
    return Resolution{true, 0, name, {address}};
}

Resolution ResolveWithResolver(const std::string& name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* results = nullptr;
    errno = 0;
    const int status = getaddrinfo(name.c_str(), nullptr, &hints, &results);
    if (status != 0) {
        return Resolution{false, WsaErrorFromResolver(status, errno), {}, {}};
    }
    Resolution found{true, 0, results->ai_canonname ? results->ai_canonname : name, {}};
    for (const addrinfo* result = results; result; result = result->ai_next) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
        found.addresses.push_back(IN_ADDR{ipv4->sin_addr.s_addr});
    }
    freeaddrinfo(results);
    return found;
}

// Runs on the resolver thread: apart from the test seam's locked hold, it
// touches only its arguments and its result.
Resolution Resolve(const std::string& name, const std::optional<netseams::state::HostOverride>& entry)
{
    netseams::state::WaitWhileHostLookupsHeld();
    return entry ? ResolveOverride(name, *entry) : ResolveWithResolver(name);
}

}  // namespace

// A name server that never answers must not freeze the windows, so names are
// resolved on a worker thread.
HOSTENT* gethostbyname(const CString& name)
{
    // A copy: the caller's string may change while events are handled during the wait.
    const std::string text = name.Bytes();
    IN_ADDR address{};
    if (ParseDottedQuad(text, &address)) {
        return hostRecord.Fill(text, {address});
    }
    std::optional<netseams::state::HostOverride> entry;
    if (const auto* found = netseams::state::FindHostOverride(text)) {
        entry = *found;
    }
    netseams::state::CountHostLookup();
    Resolution resolution;
    RunWhileWaiting([&] { resolution = Resolve(text, entry); });
    if (!resolution.found) {
        WSASetLastError(resolution.error);
        return nullptr;
    }
    if (!resolution.addresses.empty()) {
        recentanswer::Remember(text, resolution.addresses.front());
    }
    return hostRecord.Fill(resolution.name, resolution.addresses);
}

char* inet_ntoa(IN_ADDR address)
{
    in_addr systemAddress{};
    systemAddress.s_addr = address.s_addr;
    inet_ntop(AF_INET, &systemAddress, dottedQuadText, sizeof dottedQuadText);
    return dottedQuadText;
}
