#include "platform/net/HttpsTransfer.h"

#include "platform/net/TransferWait.h"

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>

namespace {

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;
using StringList = std::unique_ptr<curl_slist, ListCleanup>;

// The body as it arrives, refused past the limit.
struct Body {
    std::string bytes;
    std::size_t limit = 0;
    bool overLimit = false;
};

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* target)
{
    auto& body = *static_cast<Body*>(target);
    const std::size_t length = size * count;
    if (length > body.limit - body.bytes.size()) {
        body.overLimit = true;
        return 0;
    }
    body.bytes.append(data, length);
    return length;
}

// While tests map host names, a name they did not map is unknown: no look-up
// leaves the machine.
int RefuseLookUp(void*, void*, void*) { return 1; }

StringList ListOf(const std::vector<std::string>& lines)
{
    curl_slist* list = nullptr;
    for (const std::string& line : lines) {
        if (curl_slist* longer = curl_slist_append(list, line.c_str())) {
            list = longer;
        }
    }
    return StringList(list);
}

struct Lists {
    StringList headers;
    StringList resolve;
};

// False when the library refuses what keeps the GET to checked HTTPS.
bool SetOptions(CURL* easy, const HttpsTransfer& transfer, Body& body, Lists& lists, char* errorText)
{
    const HttpsRequest& request = *transfer.request;
    if (curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) != CURLE_OK) {
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The chain is kept so a certificate for another host can be named.
    curl_easy_setopt(easy, CURLOPT_CERTINFO, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.bodyLimit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    lists.headers = ListOf(request.headers);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lists.headers.get());

    if (!transfer.trustedCertificates->empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, transfer.trustedCertificates->c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    if (!transfer.mappedHosts->empty()) {
        lists.resolve = ListOf(*transfer.mappedHosts);
        curl_easy_setopt(easy, CURLOPT_RESOLVE, lists.resolve.get());
        curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, &RefuseLookUp);
    }
    return true;
}

std::string InfoText(CURL* easy, CURLINFO info)
{
    const char* text = nullptr;
    return curl_easy_getinfo(easy, info, &text) == CURLE_OK && text ? std::string(text) : std::string();
}

std::string HeaderValue(CURL* easy, const char* name)
{
    curl_header* header = nullptr;
    return curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK ? std::string(header->value)
                                                                                   : std::string();
}

// The server's own certificate as the library keeps it, when it got that far.
const curl_slist* ServerCertificate(CURL* easy)
{
    curl_certinfo* chain = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CERTINFO, &chain) != CURLE_OK || !chain || chain->num_of_certs < 1) {
        return nullptr;
    }
    return chain->certinfo[0];
}

// The DNS names of a certificate ("DNS:a, DNS:b" becomes "a, b").
std::string CertificateNames(const curl_slist* certificate)
{
    constexpr std::string_view kAltNames = "X509v3 Subject Alternative Name:";
    for (const curl_slist* field = certificate; field; field = field->next) {
        const std::string_view line(field->data);
        if (!line.starts_with(kAltNames)) {
            continue;
        }
        std::string names;
        for (std::size_t at = line.find("DNS:"); at != std::string_view::npos; at = line.find("DNS:", at)) {
            at += 4;
            const std::size_t end = std::min(line.find(',', at), line.size());
            names += (names.empty() ? "" : ", ") + std::string(line.substr(at, end - at));
        }
        return names;
    }
    return {};
}

long InfoLong(CURL* easy, CURLINFO info)
{
    long value = 0;
    curl_easy_getinfo(easy, info, &value);
    return value;
}

HttpsResponse Answered(CURL* easy, Body& body)
{
    HttpsResponse response;
    response.result = HttpsResult::Answered;
    response.status = InfoLong(easy, CURLINFO_RESPONSE_CODE);
    response.body = std::move(body.bytes);
    response.redirectUrl = InfoText(easy, CURLINFO_REDIRECT_URL);
    response.retryAfter = HeaderValue(easy, "Retry-After");
    return response;
}

// An untrusted chain ends the handshake; the server's certificate is kept only
// from a handshake that checked out, so a refusal after it is the host check's.
HttpsResponse CertificateRefused(CURL* easy)
{
    const curl_slist* certificate = ServerCertificate(easy);
    if (!certificate) {
        return HttpsFailure(HttpsResult::CertificateNotTrusted);
    }
    HttpsResponse response = HttpsFailure(HttpsResult::CertificateForOtherHost);
    response.certificateFor = CertificateNames(certificate);
    return response;
}

HttpsResponse Outcome(CURL* easy, CURLcode code, Body& body, const char* errorText)
{
    switch (code) {
    case CURLE_OK: return Answered(easy, body);
    case CURLE_COULDNT_RESOLVE_HOST: return HttpsFailure(HttpsResult::NameNotFound);
    case CURLE_COULDNT_CONNECT:
        if (InfoLong(easy, CURLINFO_OS_ERRNO) == ECONNREFUSED) {
            return HttpsFailure(HttpsResult::Refused);
        }
        break;
    case CURLE_PEER_FAILED_VERIFICATION: return CertificateRefused(easy);
    case CURLE_FILESIZE_EXCEEDED: return HttpsFailure(HttpsResult::BodyTooLarge);
    case CURLE_WRITE_ERROR:
        if (body.overLimit) {
            return HttpsFailure(HttpsResult::BodyTooLarge);
        }
        break;
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpsFailure(HttpsResult::NotHttps);
    default: break;
    }
    return HttpsFailure(HttpsResult::Failed, errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
}

HttpsResponse Get(const HttpsTransfer& transfer)
{
    // What the handle points at is declared first, so it outlives the handle.
    Body body{{}, transfer.request->bodyLimit, false};
    Lists lists;
    char errorText[CURL_ERROR_SIZE] = {};
    const MultiHandle multi(curl_multi_init());
    const EasyHandle easy(curl_easy_init());
    if (!multi || !easy) {
        return HttpsFailure(HttpsResult::Failed, "out of memory");
    }
    if (!SetOptions(easy.get(), transfer, body, lists, errorText)) {
        return HttpsFailure(HttpsResult::Failed, "the HTTP library cannot keep to checked HTTPS");
    }

    std::optional<CURLcode> code;
    {
        TransferWait wait(multi.get());
        curl_multi_add_handle(multi.get(), easy.get());
        code = wait.Run(*transfer.cancelled);
    }
    curl_multi_remove_handle(multi.get(), easy.get());
    return code ? Outcome(easy.get(), *code, body, errorText) : HttpsFailure(HttpsResult::Cancelled);
}

}  // namespace

void PlatformHttpsGet(const HttpsTransfer* transfer, HttpsResponse* response) { *response = Get(*transfer); }
