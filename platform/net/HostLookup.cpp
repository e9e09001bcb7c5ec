#include "platform/net/SocketLibrary.h"

#include "platform/core/SocketError.h"
#include "platform/net/ErrorMapping.h"
#include "platform/net/SeamState.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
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

bool ParseDottedQuad(const std::string& text, IN_ADDR* address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) {
        return false;
    }
    address->s_addr = parsed.s_addr;
    return true;
}

HOSTENT* LookUpOverride(const std::string& name, const netseams::state::HostOverride& entry)
{
    IN_ADDR address{};
    if (!entry.address || !ParseDottedQuad(*entry.address, &address)) {
        WSASetLastError(WSAHOST_NOT_FOUND);
        return nullptr;
    }
    return hostRecord.Fill(name, {address});
}

HOSTENT* LookUpWithResolver(const std::string& name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* results = nullptr;
    errno = 0;
    const int status = getaddrinfo(name.c_str(), nullptr, &hints, &results);
    if (status != 0) {
        WSASetLastError(WsaErrorFromResolver(status, errno));
        return nullptr;
    }
    std::vector<IN_ADDR> addresses;
    for (const addrinfo* result = results; result; result = result->ai_next) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
        addresses.push_back(IN_ADDR{ipv4->sin_addr.s_addr});
    }
    const std::string canonical = results->ai_canonname ? results->ai_canonname : name;
    freeaddrinfo(results);
    return hostRecord.Fill(canonical, addresses);
}

}  // namespace

HOSTENT* gethostbyname(const CString& name)
{
    const std::string& text = name.Bytes();
    IN_ADDR address{};
    if (ParseDottedQuad(text, &address)) {
        return hostRecord.Fill(text, {address});
    }
    if (const auto* entry = netseams::state::FindHostOverride(text)) {
        return LookUpOverride(text, *entry);
    }
    return LookUpWithResolver(text);
}

char* inet_ntoa(IN_ADDR address)
{
    in_addr systemAddress{};
    systemAddress.s_addr = address.s_addr;
    inet_ntop(AF_INET, &systemAddress, dottedQuadText, sizeof dottedQuadText);
    return dottedQuadText;
}
