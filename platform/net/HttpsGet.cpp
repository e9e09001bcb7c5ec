#include "platform/net/HttpsGet.h"

#include "platform/net/HttpsTransfer.h"
#include "platform/net/SeamState.h"

#include <QUrl>

#include <dlfcn.h>

#include <string>

namespace {

// The HTTPS library beside this one, by its full name, so no search path
// decides what is loaded.
std::string HttpsLibraryPath()
{
    Dl_info self{};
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
    static const LoadedEntry loaded = [] {
        LoadedEntry result;
        void* library = dlopen(HttpsLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library) {
            result.entry = reinterpret_cast<HttpsEntry>(dlsym(library, kHttpsEntry));
        }
        if (!result.entry) {
            const char* error = dlerror();
            result.failure = error ? error : "the HTTPS library has no entry";
        }
        return result;
    }();
    return loaded;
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
    const HttpsTransfer transfer{&request, &cancelled, &netseams::state::TrustedCertificates(),
                                 &netseams::state::HttpsHostMap()};
    HttpsResponse response;
    library.entry(&transfer, &response);
    return response;
}

std::string UrlHost(const std::string& url)
{
    return QUrl(QString::fromStdString(url), QUrl::StrictMode).host().toStdString();
}

bool IsHttpsUrl(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == "https" && !parsed.host().isEmpty();
}
