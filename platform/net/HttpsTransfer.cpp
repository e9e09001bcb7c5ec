#include "platform/net/HttpsTransfer.h"

#include "platform/net/HttpsAddresses.h"
#include "platform/net/TransferWait.h"

#include <curl/curl.h>

#include <sys/socket.h>

#include <cerrno>
#include <memory>
#include <mutex>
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
struct UrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextCleanup {
    void operator()(char* text) const { curl_free(text); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;
using StringList = std::unique_ptr<curl_slist, ListCleanup>;
using UrlHandle = std::unique_ptr<CURLU, UrlCleanup>;
using LibraryText = std::unique_ptr<char, TextCleanup>;

// The handles the process's GETs take in turn. The multi keeps the CA store
// the library built from its file, by the file's name, for a day
// (CURLOPT_CA_CACHE_TIMEOUT's default), so the store is read once per process
// instead of at every GET: a warm 20 KB look-up trusting a store of the
// system's size took 66 ms with a handle per GET and takes 9 to 13 ms so
// (bench RdapSession/20480). The easy handle keeps its TLS sessions.
struct KeptHandles {
    std::mutex inUse;
    MultiHandle multi{curl_multi_init()};
    EasyHandle easy{curl_easy_init()};
};

KeptHandles& Kept()
{
    static KeptHandles kept;
    return kept;
}

// The handles of one GET: the kept ones, or its own while another GET holds them.
class Handles {
public:
    Handles() : m_lock(Kept().inUse, std::try_to_lock)
    {
        if (m_lock.owns_lock() && Kept().multi && Kept().easy) {
            curl_easy_reset(Kept().easy.get());
            m_multi = Kept().multi.get();
            m_easy = Kept().easy.get();
            return;
        }
        m_ownMulti.reset(curl_multi_init());
        m_ownEasy.reset(curl_easy_init());
        m_multi = m_ownMulti.get();
        m_easy = m_ownEasy.get();
    }
    // The kept easy handle lets go of what the GET's options pointed at.
    ~Handles()
    {
        if (m_lock.owns_lock() && m_easy) {
            curl_easy_reset(m_easy);
        }
    }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;

    CURLM* Multi() const { return m_multi; }
    CURL* Easy() const { return m_easy; }

private:
    std::unique_lock<std::mutex> m_lock;
    MultiHandle m_ownMulti;
    EasyHandle m_ownEasy;
    CURLM* m_multi = nullptr;
    CURL* m_easy = nullptr;
};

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

// Connections of a GET whose addresses are vetted: an internal one is not
// connected to, and the first such address is kept to name it.
struct Vetting {
    bool on = false;
    std::string refused;
};

curl_socket_t OpenVettedSocket(void* target, curlsocktype, curl_sockaddr* address)
{
    auto& vetting = *static_cast<Vetting*>(target);
    if (vetting.on && IsInternalAddress(&address->addr)) {
        if (vetting.refused.empty()) {
            vetting.refused = AddressText(&address->addr);
        }
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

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
    StringList connectTo;
};

// What a GET's options point at and its callbacks write to.
struct TransferState {
    Body body;
    Lists lists;
    Vetting vetting;
    char errorText[CURL_ERROR_SIZE] = {};
};

// False when the library refuses what keeps the GET to checked HTTPS.
// keepChain keeps the server's chain, so a certificate for another host can
// be named.
bool SetOptions(CURL* easy, const HttpsTransfer& transfer, TransferState& state, bool keepChain)
{
    Body& body = state.body;
    Lists& lists = state.lists;
    const HttpsRequest& request = *transfer.request;
    if (curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) != CURLE_OK) {
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CERTINFO, keepChain ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorText);
    // Connections close with their GET, so no socket stays open between look-ups.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    state.vetting.on = transfer.vetAddresses;
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenVettedSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &state.vetting);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.bodyLimit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    lists.headers = ListOf(request.headers);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lists.headers.get());

    // The library caches a store built from a CA file alone; the system's
    // bundle holds the certificates of its CA folder.
    if (!transfer.trustedCertificates->empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, transfer.trustedCertificates->c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    if (!transfer.connectTo->empty()) {
        lists.connectTo = ListOf(*transfer.connectTo);
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, lists.connectTo.get());
    }
    if (transfer.lookUpRefused) {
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
    response.location = HeaderValue(easy, "Location");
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

HttpsResponse Outcome(CURL* easy, CURLcode code, TransferState& state)
{
    switch (code) {
    case CURLE_OK: return Answered(easy, state.body);
    case CURLE_COULDNT_RESOLVE_HOST: return HttpsFailure(HttpsResult::NameNotFound);
    case CURLE_COULDNT_CONNECT:
        if (!state.vetting.refused.empty()) {
            HttpsResponse response = HttpsFailure(HttpsResult::InternalAddress);
            response.internalAddress = state.vetting.refused;
            return response;
        }
        if (InfoLong(easy, CURLINFO_OS_ERRNO) == ECONNREFUSED) {
            return HttpsFailure(HttpsResult::Refused);
        }
        break;
    case CURLE_PEER_FAILED_VERIFICATION: return CertificateRefused(easy);
    case CURLE_FILESIZE_EXCEEDED: return HttpsFailure(HttpsResult::BodyTooLarge);
    case CURLE_WRITE_ERROR:
        if (state.body.overLimit) {
            return HttpsFailure(HttpsResult::BodyTooLarge);
        }
        break;
    // Only https is asked for, so a protocol the library does not take is an
    // answer without a status line (what it calls HTTP/0.9).
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpsFailure(HttpsResult::NoStatusLine);
    // The library refuses a header line longer than it takes as out of
    // memory, once the answer's head has begun to come.
    case CURLE_OUT_OF_MEMORY:
        if (InfoLong(easy, CURLINFO_RESPONSE_CODE) != 0) {
            return HttpsFailure(HttpsResult::HeaderTooLarge);
        }
        break;
    default: break;
    }
    return HttpsFailure(HttpsResult::Failed, state.errorText[0] != '\0' ? state.errorText : curl_easy_strerror(code));
}

// The URL part as the library reads it, "" when it has none.
std::string UrlPart(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    const LibraryText held(curl_url_get(url, part, &text, 0) == CURLUE_OK ? text : nullptr);
    return held ? std::string(held.get()) : std::string();
}

// What refuses a handed-over URL before any connection, read as the library
// reads the URL it is given.
std::optional<HttpsResult> UrlRefusal(const std::string& url)
{
    const UrlHandle parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    if (!UrlPart(parsed.get(), CURLUPART_USER).empty() || !UrlPart(parsed.get(), CURLUPART_PASSWORD).empty() ||
        !UrlPart(parsed.get(), CURLUPART_OPTIONS).empty()) {
        return HttpsResult::UserInfoInUrl;
    }
    if (IsAddressLiteral(UrlPart(parsed.get(), CURLUPART_HOST))) {
        return HttpsResult::AddressAsHost;
    }
    return std::nullopt;
}

// One transfer of the GET; keepChain keeps the server's chain.
HttpsResponse Transfer(const HttpsTransfer& transfer, bool keepChain)
{
    // Declared before the handles, so it outlives their use of it.
    TransferState state;
    state.body.limit = transfer.request->bodyLimit;
    const Handles handles;
    if (!handles.Multi() || !handles.Easy()) {
        return HttpsFailure(HttpsResult::Failed, "out of memory");
    }
    if (!SetOptions(handles.Easy(), transfer, state, keepChain)) {
        return HttpsFailure(HttpsResult::Failed, "the HTTP library cannot keep to checked HTTPS");
    }
    TransferWait wait;
    const std::optional<CURLcode> code = wait.Run(handles.Multi(), handles.Easy(), *transfer.cancelled);
    return code ? Outcome(handles.Easy(), *code, state) : HttpsFailure(HttpsResult::Cancelled);
}

HttpsResponse Get(const HttpsTransfer& transfer)
{
    if (transfer.request->handedOver) {
        if (const std::optional<HttpsResult> refusal = UrlRefusal(transfer.request->url)) {
            return HttpsFailure(*refusal);
        }
    }
    // Without the chain every refused certificate reads as untrusted. Keeping
    // the chain of every GET took 0.25 ms of a 20 KB look-up's 3.7 ms GET
    // (bench RdapSession/20480, the steps timed), so only a GET whose
    // certificate was refused goes again with it, to tell a certificate for
    // another host and name that host.
    HttpsResponse response = Transfer(transfer, false);
    if (response.result == HttpsResult::CertificateNotTrusted) {
        response = Transfer(transfer, true);
    }
    return response;
}

}  // namespace

void PlatformHttpsGet(const HttpsTransfer* transfer, HttpsResponse* response) { *response = Get(*transfer); }
