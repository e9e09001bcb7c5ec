#pragma once

#include "tests/support/ConnectionLoop.h"
#include "tests/support/TestCertificates.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// What the local HTTPS server answers to one GET.
struct HttpsAnswer {
    int status = 200;
    std::vector<std::string> headers;  // "Name: value" lines besides Content-Length
    std::string body;
    bool silent = false;        // read the request, then send nothing until the client closes
    bool withLength = true;     // false: no Content-Length, the body ends with the connection
    bool headless = false;      // the body alone: no status line, no headers
    std::size_t pieceSize = 0;  // 0: the body in one write; otherwise writes of this size
    int pauseMs = 0;            // pause before each piece after the first

    static HttpsAnswer Json(std::string body, int status = 200);
    static HttpsAnswer Redirect(int status, std::string location);
    static HttpsAnswer Silent();
};

// An HTTPS server on 127.0.0.1 at an ephemeral port with one identity (its
// certificate and key), serving one connection at a time on its own thread,
// one GET per connection, from construction until Stop or destruction. Each
// path has its answer; other paths get 404 without a body. Every wait on a
// connection is bounded, so a client that goes wrong cannot hang the server;
// between connections it waits for the next one, however long, until stopped.
class HttpsServer {
public:
    explicit HttpsServer(const ServerIdentity& identity);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    std::uint16_t Port() const;
    void Answer(const std::string& path, HttpsAnswer answer);
    // Each GET's request line and header lines, in the order they came.
    std::vector<std::string> Requests() const;
    void Stop();

private:
    struct Tls;

    void Handle(int connection);
    HttpsAnswer AnswerFor(const std::string& request) const;

    std::unique_ptr<Tls> m_tls;
    mutable std::mutex m_mutex;
    std::map<std::string, HttpsAnswer> m_answers;
    std::vector<std::string> m_requests;
    // Last, so its thread ends before what the thread uses goes.
    ConnectionLoop m_loop;
};

}  // namespace testsupport
