/*
 * Fetches the bootstrap registries from one source and puts them in the user's data folder as a
 * set. Each file is fetched under its own deadline, checked for its form and compared with the
 * copy in use, and held in memory. Only when every file has passed does ReplaceFiles write them,
 * so a fault in the last one leaves the earlier ones unwritten as well. Failures travel as text,
 * where an empty string means success, and end up in the result's failure message.
 */
#include "rdap/BootstrapRefresh.h"

#include "platform/file/ReplaceFiles.h"
#include "platform/net/HttpsGet.h"
#include "platform/net/ThreadTimer.h"
#include "rdap/BootstrapFiles.h"
#include "rdap/BootstrapForm.h"

#include <optional>

namespace {

constexpr UINT kFetchTimeOutMs = 60000;
constexpr int kMostRedirects = 5;

struct Fetched {
    std::string body;
    std::string failure;  // "" when fetched
};

Fetched Failed(std::string failure) { return Fetched{{}, std::move(failure)}; }

bool IsRedirect(const HttpsResponse& response)
{
    // A redirect status without a target is not taken for a redirect; Fetch then reports it as an
    // unexpected status.
    return !response.redirectUrl.empty() &&
           (response.status == 301 || response.status == 302 || response.status == 303 || response.status == 307 ||
            response.status == 308);
}

std::string TransferFailure(const HttpsResponse& response, const std::string& url)
{
    // The host of the URL asked last, which after a redirect is not the source's.
    const std::string host = UrlHost(url);
    switch (response.result) {
    case HttpsResult::NameNotFound: return "the host name " + host + " is not known";
    case HttpsResult::Refused: return host + " refused the connection";
    case HttpsResult::CertificateNotTrusted: return "the certificate of " + host + " is not trusted";
    case HttpsResult::CertificateForOtherHost:
        return "the certificate of " + host + " is made out for another host" +
               (response.certificateFor.empty() ? "" : ": " + response.certificateFor);
    case HttpsResult::BodyTooLarge: return "the file is larger than " + std::to_string(kBootstrapFileLimit) + " bytes";
    case HttpsResult::NotHttps: return url + " is not an https URL";
    // Taken for the deadline running out, since the callback Fetch hands to HttpsGet answers true
    // only then.
    case HttpsResult::Cancelled:
        return "no answer from " + host + " within " + std::to_string(kFetchTimeOutMs / 1000) + " seconds";
    case HttpsResult::NoStatusLine: return host + " answered without an HTTP status line";
    case HttpsResult::HeaderTooLarge: return host + " sent a header line too long to take";
    case HttpsResult::UserInfoInUrl: return "a redirect to a URL with a user name or password is not followed";
    case HttpsResult::AddressAsHost: return "a redirect to a URL that names an IP address as its host is not followed";
    case HttpsResult::InternalAddress: return "a redirect to " + host + ", at an internal address, is not followed";
    case HttpsResult::Answered:
    case HttpsResult::Failed: break;
    }
    return "the transfer from " + host + " failed: " + response.failure;
}

// One timer bounds a file's fetch, redirects and all; its firing cancels the GET.
class FetchDeadline {
public:
    FetchDeadline() : m_timer(SetTimer(kFetchTimeOutMs)) {}
    ~FetchDeadline() { KillTimer(m_timer); }
    // A copy's destructor would stop the timer that the other object still relies on.
    FetchDeadline(const FetchDeadline&) = delete;
    FetchDeadline& operator=(const FetchDeadline&) = delete;

    bool Running() const { return m_timer != 0; }
    bool Passed() const
    {
        MSG message{};
        // PM_NOREMOVE leaves the message in the queue, so that later polls still see it. The
        // comparison of identifiers keeps another timer of this thread from ending the fetch.
        return PeekTimerMessage(&message, PM_NOREMOVE) && message.wParam == m_timer;
    }

private:
    UINT m_timer;
};

Fetched Fetch(const std::string& url)
{
    // Made once, outside the loop, so a redirect does not start the time afresh.
    const FetchDeadline deadline;
    if (!deadline.Running()) {
        return Failed("no timer could be made to bound the fetch");
    }
    std::string asked = url;
    for (int redirects = 0;; ++redirects) {
        // A redirect's URL is the server's, vetted as every handed-over URL is.
        HttpsResponse response =
            HttpsGet(HttpsRequest{asked, {"Accept: application/json"}, kBootstrapFileLimit, redirects > 0},
                     [&deadline] { return deadline.Passed(); });
        if (response.result != HttpsResult::Answered) {
            return Failed(TransferFailure(response, asked));
        }
        if (IsRedirect(response)) {
            // Checked before the loop comes round, so no request goes out to a target that is not
            // https.
            if (!IsHttpsUrl(response.redirectUrl)) {
                return Failed(UrlHost(asked) + " redirects to " + response.redirectUrl + ", which is not https");
            }
            // The count is of redirects already followed: five are followed, which makes six
            // requests at most, and a sixth redirect fails here.
            if (redirects == kMostRedirects) {
                return Failed("more than " + std::to_string(kMostRedirects) + " redirects");
            }
            asked = response.redirectUrl;
            continue;
        }
        if (response.status != 200) {
            return Failed(UrlHost(asked) + " answered with status " + std::to_string(response.status));
        }
        return Fetched{std::move(response.body), {}};
    }
}

// The file's line: what it holds and what it replaces.
std::string Line(const char* name, const BootstrapForm& form, bool inUse, const std::string& before,
                 const std::filesystem::path& path)
{
    const std::string services = std::to_string(form.services) + (form.services == 1 ? " service" : " services");
    // The last case is a copy in use that is older, or one that writes the same moment
    // differently, such as with ".0"; Check has already refused a fetched file that is older than
    // the copy.
    const std::string replacing = !inUse                       ? "none in use before"
                                  : before.empty()             ? "the copy in use gives no publication date"
                                  : before == form.publication ? "as the copy in use"
                                                               : "the copy in use: " + before;
    return std::string(name) + ": " + services + ", published " + form.publication + " (" + replacing +
           "), written to " + path.string();
}

// The text added here is a promise, so this is only for failures where no file has been replaced.
BootstrapRefresh Failure(std::string failure)
{
    BootstrapRefresh refresh;
    refresh.failure = std::move(failure) + "; nothing replaced";
    return refresh;
}

// One fetched file checked against its form and the copy in use: its line,
// or what is wrong with it.
struct Checked {
    std::string line;
    std::string fault;
};

Checked Check(const BootstrapFile& file, const std::string& body, const std::vector<std::filesystem::path>& folders,
              const std::filesystem::path& path)
{
    // The form comes first because PublishedBefore needs dates in the form. The other date is in
    // the form too, or empty and then not compared.
    const BootstrapForm form = CheckBootstrapForm(body, file.kind);
    if (!form.fault.empty()) {
        return {{}, "not a bootstrap registry: " + form.fault};
    }
    // The copy the program would load, which may lie in a system folder and not at the path to be
    // written.
    const std::optional<InstalledRegistry> inUse = LoadInstalledRegistry(folders, file.name);
    const std::string before = inUse ? PublicationOf(inUse->text) : std::string();
    // Only an earlier date is refused; with an equal one the file is written again, and a copy
    // without a date never blocks the new one.
    if (!before.empty() && PublishedBefore(form.publication, before)) {
        return {{},
                "published " + form.publication + ", before the copy in use (" + inUse->path.string() + ", published " +
                    before + ")"};
    }
    return {Line(file.name, form, inUse.has_value(), before, path), {}};
}

}  // namespace

BootstrapRefresh RefreshBootstrap(const std::string& source)
{
    const std::optional<std::filesystem::path> folder = UserBootstrapFolder();
    if (!folder) {
        return Failure("neither XDG_DATA_HOME nor HOME names a folder to write the files into");
    }
    const auto folders = BootstrapFolders();
    std::vector<FileContent> files;
    std::vector<std::string> lines;
    for (const BootstrapFile& file : kBootstrapFiles) {
        // Joined as plain text, so the source has to end in "/".
        const std::string url = source + file.name;
        Fetched fetched = Fetch(url);
        const std::filesystem::path path = *folder / file.name;
        const Checked checked = fetched.failure.empty() ? Check(file, fetched.body, folders, path) : Checked{};
        const std::string& fault = fetched.failure.empty() ? checked.fault : fetched.failure;
        if (!fault.empty()) {
            // Leaves before ReplaceFiles is reached, dropping the files already fetched.
            return Failure(std::string(file.name) + " from " + url + ": " + fault);
        }
        lines.push_back(checked.line);
        // The body is moved out only now, after Check has read it.
        files.push_back(FileContent{path, std::move(fetched.body)});
    }
    const FilesReplaced replaced = ReplaceFiles(files);
    if (replaced.fault.empty()) {
        BootstrapRefresh refresh;
        refresh.done = true;
        refresh.lines = std::move(lines);
        return refresh;
    }
    // With none replaced, the words that Failure adds are true; with some replaced, the message
    // has to be built by hand below.
    if (replaced.replaced == 0) {
        return Failure(replaced.fault);
    }
    // A rename in the folder failed after others had succeeded, which only a
    // failing disk does; the message says so rather than claim nothing changed.
    BootstrapRefresh refresh;
    refresh.failure = replaced.fault + "; the " + std::to_string(replaced.replaced) + " files before it were replaced";
    return refresh;
}
