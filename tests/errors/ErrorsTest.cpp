// The socket error catalog through CErrors, compared byte for byte with the
// catalog's texts as the main window must show them.
#include "errors/Errors.h"

#include "platform/core/ExtensionModule.h"
#include "platform/core/SocketError.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// One catalog entry as the tests expect it: the socket error code and the two texts a lookup of
// that code must leave in CErrors. Line breaks inside a text are CR LF and count in the
// comparison.
struct CatalogText {
    int code;
    std::string message;
    // Empty for a code that has a message but no explanation, such as 10048.
    std::string explanation;
};

// GoogleTest prints a parameter through this operator, so a failure shows the code instead of a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const CatalogText& entry) { return out << entry.code; }

// clang-format off
const CatalogText catalogTexts[] = {
    {0, "The operation completed successfully. - ",
     "As you are may be not connected to the internet,a DNS query could not be performed.The 'hosts'- file on your machine was scanned,but there was no host found with the name you entered."},
    {10013, "Permission denied.",
     "An attempt was\r\nmade to access a\r\nsocket in a way\r\nforbidden by its\r\naccess permissions."},
    {10048, "Address already in use.",
     ""},
    {10049, "Cannot assign requested address.",
     "The requested address\r\nis not valid in\r\nits context."},
    {10047, "Address family not supported by protocol family.",
     "An address incompatible\r\nwith the requested\r\nprotocol was used."},
    {10037, "Operation already in progress.",
     "An operation was\r\nattempted on a\r\nnon-blocking socket\r\nthat already had an\r\noperation in progress."},
    {10053, "Software caused connection abort.",
     "An established connection\r\nwas aborted by the\r\nsoftware in your host\r\nmachine, possibly due to\r\na data transmission\r\ntimeout or protocol error."},
    {10061, "Connection refused.",
     "No connection could\r\nbe made because the\r\ntarget machine actively\r\nrefused it."},
    {10054, "Connection reset by peer.",
     "A existing connection\r\nwas forcibly closed by\r\nthe remote host.\r\nThis normally results if\r\nthe peer application on\r\nthe remote host is suddenly\r\nstopped, the host is\r\nrebooted, or the remote\r\nhost used a 'hard close'."},
    {10039, "Destination address required.",
     ""},
    {10014, "Bad address.",
     ""},
    {10064, "Host is down.",
     "A socket operation\r\nfailed because the\r\ndestination host was\r\ndown. A socket operation\r\nencountered a dead host.\r\nNetworking activity on\r\nthe local host has not\r\nbeen initiated."},
    {10065, "No route to host.",
     "A socket operation\r\nwas attempted to an\r\nunreachable host."},
    {10036, "Operation now in progress.",
     "A blocking operation\r\nis currently executing.\r\nWindows Sockets only\r\nallows a single blocking\r\noperation to be outstanding\r\nper task (or thread)."},
    {10004, "Interrupted function call - (User configured connection-timeout) .",
     ""},
    {10022, "Invalid argument.",
     "Some invalid argument\r\nwas supplied."},
    {10056, "Socket is already connected.",
     "A connect request was\r\nmade on an already\r\nconnected socket."},
    {10024, "Too many open files.",
     "Too many open sockets."},
    {10040, "Message too long.",
     ""},
    {10050, "Network is down.",
     "A socket operation\r\nencountered a dead network.\r\nThis could indicate a\r\nserious failure of the\r\nnetwork system (i.e.\r\nthe protocol stack that\r\nthe WinSock DLL runs over),\r\nthe network interface,\r\nor the local network itself."},
    {10052, "Network dropped connection on reset.",
     "The connection has\r\nbeen broken due to\r\n'keep-alive' activity detecting\r\na failure while the\r\noperation was in progress."},
    {10051, "Network is unreachable.",
     "A socket operation was\r\nattempted to an unreachable\r\nnetwork."},
    {10055, "No buffer space available.",
     ""},
    {10042, "Bad protocol option.",
     ""},
    {10057, "Socket is not connected.",
     "A request to send or\r\nreceive data was disallowed\r\nbecause the socket is not\r\nconnected."},
    {10038, "Socket operation on non-socket.",
     "An operation was\r\n attempted on something\r\nthat is not a socket."},
    {10045, "Operation not supported.",
     ""},
    {10046, "Protocol family not supported.",
     ""},
    {10067, "Too many processes.",
     "A Windows Sockets implementation\r\nmay have a limit on the\r\nnumber of applications that\r\nmay use it simultaneously."},
    {10043, "Protocol not supported.",
     ""},
    {10041, "Protocol wrong type for socket.",
     ""},
    {10058, "Cannot send after socket shutdown.",
     "A request to send or\r\nreceive data was disallowed\r\nbecause the socket had\r\nalready been shut down."},
    {10044, "Socket type not supported.",
     ""},
    {10060, "Connection timed out.",
     "A connection attempt failed\r\nbecause the connected party\r\ndid not properly respond\r\nafter a period of time."},
    {10035, "Resource temporarily unavailable.",
     ""},
    {11001, "Host not found.",
     "No such host is known.\r\nThe name is not an official\r\nhostname or alias, or\r\nit cannot be found in\r\nthe database(s) being queried."},
    {11004, "Valid name, no data record of requested type.",
     "The requested name is valid\r\nand was found in the database,\r\nbut it does not have the correct\r\nassociated data being resolved for."},
    {11003, "This is a non-recoverable error.",
     ""},
    {10091, "Network subsystem is unavailable.",
     ""},
    {11002, "Non-authoritative host not found.",
     "This is usually a\r\ntemporary error during hostname\r\nresolution and means that\r\nthe local server did not\r\nreceive a response from an\r\nauthoritative server. A retry\r\nat some time later may be\r\nsuccessful."},
    {10092, "WINSOCK.DLL version out of range.",
     "The current Windows Sockets\r\nimplementation does not support\r\nthe Windows Sockets specification\r\nversion requested by the application."},
    {10101, "Graceful shutdown in progress.",
     ""},
};
// clang-format on

// Captures code as the thread's last socket error and looks it up.
void LookUp(CErrors& errors, int code)
{
    // The code must be set before GetError, which takes it into m_nError; the texts change only
    // with SetMessageString, as GetError by itself leaves them as they were.
    WSASetLastError(code);
    errors.GetError();
    errors.SetMessageString();
}

// Builds the test name for a bare code. GoogleTest accepts only letters, digits and underscores
// there, so the sign is spelled out: -1 becomes "minus1", while 10062 stays as it is.
std::string CodeName(const testing::TestParamInfo<int>& info)
{
    std::string name = std::to_string(info.param);
    if (name.front() == '-')
        name.replace(0, 1, "minus");
    return name;
}

// No catalog code is negative, so the number itself is a valid name. The codes must also stay
// unique, because GoogleTest rejects two parameters of one suite with the same name.
std::string EntryName(const testing::TestParamInfo<CatalogText>& info) { return std::to_string(info.param.code); }

}  // namespace

// Guards the expected table itself: an entry dropped or added there would otherwise just change
// the number of parameterised tests without a failure.
TEST(CErrors, CatalogHas42EntriesSixteenWithoutExplanation)
{
    int withoutExplanation = 0;
    for (const CatalogText& entry : catalogTexts)
        withoutExplanation += entry.explanation.empty() ? 1 : 0;
    EXPECT_EQ(std::size(catalogTexts), 42u);
    EXPECT_EQ(withoutExplanation, 16);
}

TEST(CErrors, NewObjectHasEmptyTextsAndCodeZero)
{
    CErrors errors;
    EXPECT_TRUE(errors.m_strMessage.IsEmpty());
    EXPECT_TRUE(errors.m_strExplanation.IsEmpty());
    EXPECT_EQ(errors.m_nError, 0);
}

// Separates the two steps of a lookup: after a full lookup of one code, GetError alone moves
// m_nError on to the next code while both texts still belong to the first.
TEST(CErrors, GetErrorTakesTheThreadsLastErrorAndLeavesTheTexts)
{
    CErrors errors;
    LookUp(errors, WSAHOST_NOT_FOUND);
    const CString message = errors.m_strMessage;
    const CString explanation = errors.m_strExplanation;

    WSASetLastError(WSAECONNREFUSED);
    errors.GetError();
    EXPECT_EQ(errors.m_nError, WSAECONNREFUSED);
    EXPECT_EQ(errors.m_strMessage, message);
    EXPECT_EQ(errors.m_strExplanation, explanation);
}

// A miss updates the code but not the texts, so afterwards m_nError is WSAEBADF beside the texts
// of WSAHOST_NOT_FOUND.
TEST(CErrors, CodeOutsideTheCatalogAfterAHitKeepsTheFirstTexts)
{
    CErrors errors;
    LookUp(errors, WSAHOST_NOT_FOUND);
    LookUp(errors, WSAEBADF);
    EXPECT_EQ(errors.m_nError, WSAEBADF);
    EXPECT_EQ(errors.m_strMessage, CString("Host not found."));
    // The first 22 bytes are exactly the first sentence, up to the CR LF that follows it.
    EXPECT_EQ(errors.m_strExplanation.Bytes().substr(0, 22), "No such host is known.");
}

// The counterpart of a miss: a hit overwrites both texts, and an entry without explanation must
// clear the old one rather than leave the explanation of the host lookup standing next to a new
// message.
TEST(CErrors, LaterHitReplacesBothTextsEvenWithAnEmptyExplanation)
{
    CErrors errors;
    LookUp(errors, WSAHOST_NOT_FOUND);
    LookUp(errors, WSAEINTR);
    EXPECT_EQ(errors.m_strMessage, CString("Interrupted function call - (User configured connection-timeout) ."));
    EXPECT_TRUE(errors.m_strExplanation.IsEmpty());
}

TEST(CErrors, CopiesCarryAllThreeMembersAndStayIndependent)
{
    CErrors source;
    LookUp(source, WSAETIMEDOUT);

    CErrors constructed(source);
    CErrors assigned;
    assigned = source;
    // Goes through pointers, so the lookup at the end of each round changes the copies themselves.
    // Had a copy shared its texts with source, the checks after the loop would find the message of
    // WSAEMFILE there.
    for (CErrors* copy : {&constructed, &assigned}) {
        EXPECT_EQ(copy->m_nError, source.m_nError);
        EXPECT_EQ(copy->m_strMessage, source.m_strMessage);
        EXPECT_EQ(copy->m_strExplanation, source.m_strExplanation);
        LookUp(*copy, WSAEMFILE);
    }

    EXPECT_EQ(source.m_nError, WSAETIMEDOUT);
    EXPECT_EQ(source.m_strMessage, CString("Connection timed out."));
    EXPECT_EQ(assigned.m_strExplanation, CString("Too many open sockets."));
}

TEST(Mibran, RegistersAsExtensionModuleWhenLoaded)
{
    // Nothing in this test loads the library; its name must already stand in the list from when it
    // was loaded.
    EXPECT_NE(AfxExtensionModuleNames().find("libmibran.so"), std::string::npos) << AfxExtensionModuleNames();
}

// Carries no state of its own; it gives each catalog entry a separate test, named by its code, so
// one wrong text doesn't hide the others.
class CatalogEntry : public testing::TestWithParam<CatalogText> {};

// Starts from a fresh object, so a non-empty text can only come from this lookup. For entries
// without explanation that proves less, since the text is empty beforehand;
// LaterHitReplacesBothTextsEvenWithAnEmptyExplanation covers that case.
TEST_P(CatalogEntry, SetsBothTextsByteForByte)
{
    CErrors errors;
    LookUp(errors, GetParam().code);
    EXPECT_EQ(errors.m_nError, GetParam().code);
    // Bytes() is compared as a std::string, so a stray space or a lost CR fails the test.
    EXPECT_EQ(errors.m_strMessage.Bytes(), GetParam().message);
    EXPECT_EQ(errors.m_strExplanation.Bytes(), GetParam().explanation);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CErrors, CatalogEntry, testing::ValuesIn(catalogTexts), EntryName);
// clang-format on

class CodeOutsideTheCatalog : public testing::TestWithParam<int> {};

// A miss on a new object has no earlier texts to keep, so both stay empty and only m_nError takes
// the code.
TEST_P(CodeOutsideTheCatalog, LeavesAFreshObjectsTextsEmpty)
{
    CErrors errors;
    LookUp(errors, GetParam());
    EXPECT_EQ(errors.m_nError, GetParam());
    EXPECT_TRUE(errors.m_strMessage.IsEmpty());
    EXPECT_TRUE(errors.m_strExplanation.IsEmpty());
}

// Several codes lie right beside catalog entries: 1 and -1 next to 0, 10062 between 10061 and
// 10064, 11005 just above 11004. INT_MIN and 99999 are far outside the range.
INSTANTIATE_TEST_SUITE_P(CErrors, CodeOutsideTheCatalog,
                         testing::Values(1, -1, WSAEBADF, WSANOTINITIALISED, 10062, 11005, 99999, INT_MIN), CodeName);
