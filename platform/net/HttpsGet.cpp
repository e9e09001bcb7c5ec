/*
 * Runs an HTTPS GET by checking the URL, loading the HTTPS library on first need and handing it
 * the request together with what the test seams ask for. The seams decide where names connect,
 * whether other names may be looked up and whether addresses are vetted. The URL helpers each
 * parse their argument afresh with QUrl in strict mode and share no state.
 */
#include "platform/net/HttpsGet.h"

#include "platform/net/HttpsTransfer.h"
#include "platform/net/SeamState.h"

#include <QUrl>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {

// The HTTPS library beside this one, by its full name, so no search path
// decides what is loaded.
std::string HttpsLibraryPath()
{
    Dl_info self{};
    // The address of HttpsGet lies in this library, so dladdr names the file this code was loaded
    // from.
    if (dladdr(reinterpret_cast<const void*>(&HttpsGet), &self) == 0 || !self.dli_fname) {
        return kHttpsLibrary;
    }
    const std::string path(self.dli_fname);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(kHttpsLibrary) : path.substr(0, slash + 1) + kHttpsLibrary;
}

// Loaded once, at the first GET, and kept for the process's life like the
// libraries the program starts with; nothing when it cannot be loaded.
struct LoadedEntry {
    HttpsEntry entry = nullptr;
    std::string failure;
};

const LoadedEntry& HttpsLibrary()
{
    // The static's initialiser runs once even when several threads make the first GET together. A
    // failure is kept too, so later GETs report it without trying again.
    static const LoadedEntry loaded = [] {
        LoadedEntry result;
        void* library = dlopen(HttpsLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library) {
            result.entry = reinterpret_cast<HttpsEntry>(dlsym(library, kHttpsEntry));
        }
        if (!result.entry) {
            // dlerror tells of the latest failed call: dlopen's when there is no library,
            // otherwise dlsym's.
            const char* error = dlerror();
            result.failure = error ? error : "the HTTPS library has no entry";
        }
        return result;
    }();
    return loaded;
}

// The seams' hosts as the library's "name:port:address:port" lines.
std::vector<std::string> ConnectToLines(const std::vector<netseams::state::HttpsHost>& hosts)
{
    std::vector<std::string> lines;
    for (const netseams::state::HttpsHost& host : hosts) {
        // Colons separate the fields of a line, so an IPv6 address needs brackets: a.test, 8443
        // and ::1 give "a.test:8443:[::1]:8443".
        const bool ipv6 = host.address.find(':') != std::string::npos;
        const std::string address = ipv6 ? "[" + host.address + "]" : host.address;
        const std::string port = std::to_string(host.port);
        lines.push_back(host.name + ":" + port + ":" + address + ":" + port);
    }
    return lines;
}

// The seams' entry for the URL's host and port, if any.
const netseams::state::HttpsHost* SeamHost(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const std::string name = parsed.host().toStdString();
    const int port = parsed.port(443);
    // The first match wins. QUrl gives the host in lower case, so an entry's name must be lower
    // case to match. The returned pointer leads into the seams' own list and holds until that list
    // changes.
    for (const netseams::state::HttpsHost& host : netseams::state::HttpsHosts()) {
        if (host.name == name && host.port == port) {
            return &host;
        }
    }
    return nullptr;
}

}  // namespace

HttpsResponse HttpsGet(const HttpsRequest& request, const std::function<bool()>& cancelled)
{
    if (!IsHttpsUrl(request.url)) {
        return HttpsFailure(HttpsResult::NotHttps);
    }
    const LoadedEntry& library = HttpsLibrary();
    if (!library.entry) {
        return HttpsFailure(HttpsResult::Failed, "the HTTPS library could not be loaded: " + library.failure);
    }
    const std::vector<std::string> connectTo = ConnectToLines(netseams::state::HttpsHosts());
    const netseams::state::HttpsHost* seamHost = SeamHost(request.url);
    // The values follow the field order of HttpsTransfer, and the pointers must stay good until
    // the entry returns. Look-ups are refused when the seams list hosts but not this one. A
    // handed-over URL is vetted unless its seam entry is excused: a host from MapHttpsHost is not
    // vetted, one from ResolveHttpsHost is.
    const HttpsTransfer transfer{&request,
                                 &cancelled,
                                 &netseams::state::TrustedCertificates(),
                                 &connectTo,
                                 !connectTo.empty() && !seamHost,
                                 request.handedOver && !(seamHost && seamHost->excused)};
    HttpsResponse response;
    library.entry(&transfer, &response);
    return response;
}

std::string UrlHost(const std::string& url)
{
    return QUrl(QString::fromStdString(url), QUrl::StrictMode).host().toStdString();
}

std::string UrlScheme(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    return parsed.isValid() ? parsed.scheme().toLower().toStdString() : std::string();
}

std::string UrlWithoutUserInfo(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    // A URL without user-info goes back exactly as given, not as QUrl would rewrite it.
    if (!parsed.isValid() || parsed.userInfo().isEmpty()) {
        return url;
    }
    return parsed.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toStdString();
}

bool IsHttpsUrl(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == "https" && !parsed.host().isEmpty();
}
