#include "platform/net/SocketLibrary.h"

#include "platform/core/SocketError.h"
#include "platform/net/ErrorMapping.h"
#include "platform/net/RecentAnswer.h"
#include "platform/net/SeamState.h"
#include "platform/net/WorkerWait.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <optional>
#include <string>
#include <utility>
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

// One name's look-up on the resolver thread, from its start to what it found.
class HostLookUp {
public:
    explicit HostLookUp(std::string name)
        : m_name(std::move(name)), m_found(std::make_shared<Resolution>()), m_job(Start(m_name, m_found))
    {
    }

    const std::string& Name() const { return m_name; }

    Resolution Wait()
    {
        m_job.Wait();
        return *m_found;
    }

private:
    // The job holds copies of all it uses: a look-up started ahead may be dropped before it ends.
    static WorkerJob Start(const std::string& name, const std::shared_ptr<Resolution>& found)
    {
        std::optional<netseams::state::HostOverride> entry;
        if (const auto* overridden = netseams::state::FindHostOverride(name)) {
            entry = *overridden;
        }
        netseams::state::CountHostLookup();
        return WorkerJob([name, entry, found] { *found = Resolve(name, entry); });
    }

    std::string m_name;
    std::shared_ptr<Resolution> m_found;
    WorkerJob m_job;
};

// The thread's look-up started ahead of its gethostbyname, if any.
thread_local std::optional<HostLookUp> lookUpAhead;

// The look-up started ahead for this name, which no later call can take again.
std::optional<HostLookUp> TakeLookUpAhead(const std::string& name)
{
    std::optional<HostLookUp> taken;
    if (lookUpAhead && lookUpAhead->Name() == name) {
        taken = std::move(lookUpAhead);
    }
    lookUpAhead.reset();
    return taken;
}

}  // namespace

void LookUpHostAhead(const CString& name)
{
    const std::string text = name.Bytes();
    IN_ADDR address{};
    if (ParseDottedQuad(text, &address) || recentanswer::Recall(text)) {
        return;
    }
    lookUpAhead.emplace(text);
}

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
    std::optional<HostLookUp> lookUp = TakeLookUpAhead(text);
    if (!lookUp) {
        if (const std::optional<recentanswer::Answer> kept = recentanswer::Recall(text)) {
            return hostRecord.Fill(kept->canonicalName, kept->addresses);
        }
        lookUp.emplace(text);
    }
    const Resolution resolution = lookUp->Wait();
    if (!resolution.found) {
        WSASetLastError(resolution.error);
        return nullptr;
    }
    if (!resolution.addresses.empty()) {
        recentanswer::Remember(text, recentanswer::Answer{resolution.name, resolution.addresses});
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
