// Preloaded into the real program by a test: every host name resolves to
// 127.0.0.1, and the "whois" service is the port in VANTREL_TEST_WHOIS_PORT,
// so the program's sessions reach a server the test started.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>

#include <cstdlib>
#include <cstring>

// Seen by the dynamic linker whatever the build's default visibility.
#define INTERPOSED __attribute__((visibility("default")))

extern "C" {

INTERPOSED int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** res)
{
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node != nullptr ? "127.0.0.1" : nullptr, service, hints, res);
}

INTERPOSED int getservbyname_r(const char* name, const char* proto, servent* result, char* buf, size_t buflen,
                               servent** found)
{
    using Real = int (*)(const char*, const char*, servent*, char*, size_t, servent**);
    const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getservbyname_r"));
    const char* port = std::getenv("VANTREL_TEST_WHOIS_PORT");
    const int status = real(name, proto, result, buf, buflen, found);
    if (status == 0 && *found != nullptr && port != nullptr && std::strcmp(name, "whois") == 0) {
        result->s_port = htons(static_cast<unsigned short>(std::atoi(port)));
    }
    return status;
}

}  // extern "C"
