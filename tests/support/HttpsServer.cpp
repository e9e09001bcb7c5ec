/*
 * Serves canned HTTP answers over TLS to a client on the same machine. The constructor builds the
 * TLS context from the identity's PEM texts and only then starts the loop, which hands each
 * connection to Handle. Handle does the TLS handshake, reads up to the blank line, records the
 * request, looks the answer up by path and writes it. The answers and the recorded requests share
 * one mutex, because callers set and read them while connections are being served.
 */
#include "tests/support/HttpsServer.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr int longestWaitMs = ConnectionLoop::kLongestWaitMs;

// Only the wording depends on this table. A status it lacks still goes out with its number: 418
// becomes "418 Status".
const char* ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

std::string Head(const HttpsAnswer& answer)
{
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + ReasonPhrase(answer.status) + "\r\n";
    for (const std::string& header : answer.headers) {
        head += header + "\r\n";
    }
    // Without a length the client can tell the end of the body only by the end of the connection.
    if (answer.withLength) {
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    }
    return head + "Connection: close\r\n\r\n";
}

bool WriteAll(SSL* tls, const char* data, std::size_t length)
{
    // An empty text, such as the head of a headless answer, counts as written: SSL_write has no
    // defined result for zero bytes. Partial writes are off by default, so success means the whole
    // length went out.
    return length == 0 || SSL_write(tls, data, static_cast<int>(length)) == static_cast<int>(length);
}

struct SslFree {
    void operator()(SSL* tls) const { SSL_free(tls); }
};

}  // namespace

HttpsAnswer HttpsAnswer::Json(std::string body, int status)
{
    HttpsAnswer answer;
    answer.status = status;
    answer.headers = {"Content-Type: application/rdap+json"};
    answer.body = std::move(body);
    return answer;
}

HttpsAnswer HttpsAnswer::Redirect(int status, std::string location)
{
    HttpsAnswer answer;
    answer.status = status;
    // The body stays empty, so Head adds "Content-Length: 0" and the client waits for nothing
    // more.
    answer.headers = {"Location: " + location};
    return answer;
}

HttpsAnswer HttpsAnswer::Silent()
{
    HttpsAnswer answer;
    answer.silent = true;
    return answer;
}

// Keeps the OpenSSL types out of the header. SSL_CTX_free accepts null, so this may be destroyed
// without a context.
struct HttpsServer::Tls {
    SSL_CTX* context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

HttpsServer::HttpsServer(const ServerIdentity& identity)
    : m_tls(std::make_unique<Tls>()), m_loop("the local HTTPS server could not start")
{
    // A client that goes away mid-answer must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    m_tls->context = SSL_CTX_new(TLS_server_method());
    BIO* chain =
        BIO_new_mem_buf(identity.certificateChainPem.data(), static_cast<int>(identity.certificateChainPem.size()));
    BIO* key = BIO_new_mem_buf(identity.privateKeyPem.data(), static_cast<int>(identity.privateKeyPem.size()));
    // Each read goes on in the BIO where the one before stopped, so the chain text must hold the
    // server's certificate first and its issuer's second.
    X509* leaf = PEM_read_bio_X509(chain, nullptr, nullptr, nullptr);
    X509* issuer = PEM_read_bio_X509(chain, nullptr, nullptr, nullptr);
    EVP_PKEY* privateKey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
    // The certificate goes in before the key, so that setting the key also checks that the two
    // belong together.
    const bool loaded =
        m_tls->context && leaf && issuer && privateKey && SSL_CTX_use_certificate(m_tls->context, leaf) == 1 &&
        SSL_CTX_add1_chain_cert(m_tls->context, issuer) == 1 && SSL_CTX_use_PrivateKey(m_tls->context, privateKey) == 1;
    // The context holds references of its own, so the local ones are dropped on success and
    // failure alike, before the throw below.
    X509_free(leaf);
    X509_free(issuer);
    EVP_PKEY_free(privateKey);
    BIO_free(chain);
    BIO_free(key);
    if (!loaded) {
        throw std::runtime_error("the local HTTPS server could not start");
    }
    // Started last, so that Handle finds a complete context. Closing here covers every early
    // return in Handle; SSL_set_fd leaves the descriptor open when the SSL object is freed.
    m_loop.Start([this](int connection) {
        Handle(connection);
        close(connection);
    });
}

HttpsServer::~HttpsServer() { Stop(); }

std::uint16_t HttpsServer::Port() const { return m_loop.Port(); }

void HttpsServer::Answer(const std::string& path, HttpsAnswer answer)
{
    const std::lock_guard lock(m_mutex);
    // Replaces an earlier answer for the same path. A request already looked up keeps its own
    // copy.
    m_answers[path] = std::move(answer);
}

std::vector<std::string> HttpsServer::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpsServer::Stop() { m_loop.Stop(); }

// One GET on one connection. A handshake the client refuses ends it at once.
void HttpsServer::Handle(int connection)
{
    // Otherwise the system may hold a small piece back until the one before is acknowledged, and
    // join pieces meant to arrive apart.
    const int noDelay = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const timeval bound{longestWaitMs / 1000, 0};
    // These bound the socket calls inside OpenSSL, which may need several for one record, whereas
    // WaitReadable covers only the wait before the first.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    const std::unique_ptr<SSL, SslFree> tls(SSL_new(m_tls->context));
    SSL_set_fd(tls.get(), connection);
    if (!m_loop.WaitReadable(connection, longestWaitMs) || SSL_accept(tls.get()) != 1) {
        // OpenSSL's error queue belongs to the thread, not to the connection, so a refused
        // handshake must not leave entries behind.
        ERR_clear_error();
        return;
    }
    std::string request;
    char chunk[4096];
    // SSL_pending comes first because OpenSSL may already hold decrypted bytes, for which the
    // socket would not turn readable again.
    while (request.find("\r\n\r\n") == std::string::npos &&
           (SSL_pending(tls.get()) > 0 || m_loop.WaitReadable(connection, longestWaitMs))) {
        const int received = SSL_read(tls.get(), chunk, sizeof chunk);
        if (received <= 0) {
            return;
        }
        request.append(chunk, static_cast<std::size_t>(received));
    }
    {
        const std::lock_guard lock(m_mutex);
        // Recorded before anything is sent, so a client that has its answer finds its request in
        // the list. If the wait ended before the blank line, find gives npos and all that came is
        // kept.
        m_requests.push_back(request.substr(0, request.find("\r\n\r\n")));
    }
    const HttpsAnswer answer = AnswerFor(request);
    if (answer.silent) {
        // What the client still sends is read and dropped, so that its close can be noticed.
        while (m_loop.WaitReadable(connection, longestWaitMs) && SSL_read(tls.get(), chunk, sizeof chunk) > 0) {
        }
        return;
    }
    const std::string head = answer.headless ? std::string() : Head(answer);
    if (!WriteAll(tls.get(), head.data(), head.size())) {
        return;
    }
    // A body of 10 bytes with pieceSize 4 goes out as 4, 4 and 2, with a pause before the second
    // and the third.
    const std::size_t piece = answer.pieceSize > 0 ? answer.pieceSize : std::max<std::size_t>(answer.body.size(), 1);
    for (std::size_t offset = 0; offset < answer.body.size(); offset += piece) {
        if (offset > 0) {
            m_loop.Pause(answer.pauseMs);
        }
        if (!WriteAll(tls.get(), answer.body.data() + offset, std::min(piece, answer.body.size() - offset))) {
            return;
        }
    }
    // Tells the client that the body ended on purpose, not through a broken connection.
    SSL_shutdown(tls.get());
}

// The answer for the request line's path; 404 for a path without one.
HttpsAnswer HttpsServer::AnswerFor(const std::string& request) const
{
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a"; a query
    // string would be part of the path. Without a space npos + 1 wraps to 0 and the whole text is
    // looked up.
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    const std::lock_guard lock(m_mutex);
    const auto found = m_answers.find(path);
    if (found == m_answers.end()) {
        HttpsAnswer missing;
        missing.status = 404;
        return missing;
    }
    return found->second;
}

}  // namespace testsupport
