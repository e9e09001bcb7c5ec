/*
 * Answers a service look-up from an entry set by a test seam if there is one, and from the
 * system's services database otherwise. Both paths end in the thread's one record, so a successful
 * call overwrites the result of the call before it.
 */
#include "platform/net/SocketLibrary.h"

#include "platform/net/SeamState.h"

#include <array>
#include <netdb.h>
#include <string>

namespace {

// The thread's services record and the storage it points into.
struct ServiceRecord {
    std::string name;
    std::string protocol;
    char* noAliases[1] = {nullptr};
    SERVENT entry{};

    SERVENT* Fill(const std::string& serviceName, const std::string& serviceProtocol, short networkPort)
    {
        // The strings are stored before the entry is built, because the entry points into them.
        name = serviceName;
        protocol = serviceProtocol;
        entry = SERVENT{name.data(), noAliases, networkPort, protocol.data()};
        return &entry;
    }
};

thread_local ServiceRecord serviceRecord;

SERVENT* LookUpOverride(const std::string& name, const std::string& protocol,
                        const netseams::state::ServiceOverride& entry)
{
    if (!entry.port) {
        return nullptr;
    }
    // Port 8080 is 0x1F90; on a little-endian machine htons makes it 0x901F, which turns negative
    // as a short but keeps its 16 bits.
    return serviceRecord.Fill(name, protocol, static_cast<short>(htons(*entry.port)));
}

SERVENT* LookUpInDatabase(const std::string& name, const std::string& protocol)
{
    servent found{};
    servent* result = nullptr;
    std::array<char, 4096> storage{};
    if (getservbyname_r(name.c_str(), protocol.c_str(), &found, storage.data(), storage.size(), &result) != 0 ||
        !result) {
        return nullptr;
    }
    return serviceRecord.Fill(name, protocol, static_cast<short>(found.s_port));
}

}  // namespace

SERVENT* getservbyname(const CString& name, const CString& protocol)
{
    if (const auto* entry = netseams::state::FindServiceOverride(name.Bytes(), protocol.Bytes())) {
        return LookUpOverride(name.Bytes(), protocol.Bytes(), *entry);
    }
    return LookUpInDatabase(name.Bytes(), protocol.Bytes());
}
