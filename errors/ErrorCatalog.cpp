/*
 * Holds the socket error texts as one constant table and hands it out as a read-only view; the
 * lookup itself is left to the caller, as in CErrors::SetMessageString. The rows run mostly by the
 * constants' names, not by number: the codes begin 0, 10013, 10048, 10049, 10047, so a binary
 * search by code would miss entries and a reader has to scan. That scan does not stop at a match,
 * so if a code were entered twice the later row would win. Both texts of every row are string
 * literals, never null, and can be assigned without a check.
 */
#include "errors/ErrorCatalog.h"

#include "platform/core/SocketError.h"

namespace {

// The texts are the system's own, byte for byte: "\r\n" ends a line of an
// explanation, and the odd spacing and wording are kept as they stand.
// clang-format off
constexpr ErrorCatalogEntry catalog[] = {
    {0, "The operation completed successfully. - ",
     "As you are may be not connected to the internet,a DNS query could not be performed.The 'hosts'- file on your machine was scanned,but there was no host found with the name you entered."},
    {WSAEACCES, "Permission denied.",
     "An attempt was\r\n"
     "made to access a\r\n"
     "socket in a way\r\n"
     "forbidden by its\r\n"
     "access permissions."},
    {WSAEADDRINUSE, "Address already in use.",
     ""},
    {WSAEADDRNOTAVAIL, "Cannot assign requested address.",
     "The requested address\r\n"
     "is not valid in\r\n"
     "its context."},
    {WSAEAFNOSUPPORT, "Address family not supported by protocol family.",
     "An address incompatible\r\n"
     "with the requested\r\n"
     "protocol was used."},
    {WSAEALREADY, "Operation already in progress.",
     "An operation was\r\n"
     "attempted on a\r\n"
     "non-blocking socket\r\n"
     "that already had an\r\n"
     "operation in progress."},
    {WSAECONNABORTED, "Software caused connection abort.",
     "An established connection\r\n"
     "was aborted by the\r\n"
     "software in your host\r\n"
     "machine, possibly due to\r\n"
     "a data transmission\r\n"
     "timeout or protocol error."},
    {WSAECONNREFUSED, "Connection refused.",
     "No connection could\r\n"
     "be made because the\r\n"
     "target machine actively\r\n"
     "refused it."},
    {WSAECONNRESET, "Connection reset by peer.",
     "A existing connection\r\n"
     "was forcibly closed by\r\n"
     "the remote host.\r\n"
     "This normally results if\r\n"
     "the peer application on\r\n"
     "the remote host is suddenly\r\n"
     "stopped, the host is\r\n"
     "rebooted, or the remote\r\n"
     "host used a 'hard close'."},
    {WSAEDESTADDRREQ, "Destination address required.",
     ""},
    {WSAEFAULT, "Bad address.",
     ""},
    {WSAEHOSTDOWN, "Host is down.",
     "A socket operation\r\n"
     "failed because the\r\n"
     "destination host was\r\n"
     "down. A socket operation\r\n"
     "encountered a dead host.\r\n"
     "Networking activity on\r\n"
     "the local host has not\r\n"
     "been initiated."},
    {WSAEHOSTUNREACH, "No route to host.",
     "A socket operation\r\n"
     "was attempted to an\r\n"
     "unreachable host."},
    {WSAEINPROGRESS, "Operation now in progress.",
     "A blocking operation\r\n"
     "is currently executing.\r\n"
     "Windows Sockets only\r\n"
     "allows a single blocking\r\n"
     "operation to be outstanding\r\n"
     "per task (or thread)."},
    {WSAEINTR, "Interrupted function call - (User configured connection-timeout) .",
     ""},
    {WSAEINVAL, "Invalid argument.",
     "Some invalid argument\r\n"
     "was supplied."},
    {WSAEISCONN, "Socket is already connected.",
     "A connect request was\r\n"
     "made on an already\r\n"
     "connected socket."},
    {WSAEMFILE, "Too many open files.",
     "Too many open sockets."},
    {WSAEMSGSIZE, "Message too long.",
     ""},
    {WSAENETDOWN, "Network is down.",
     "A socket operation\r\n"
     "encountered a dead network.\r\n"
     "This could indicate a\r\n"
     "serious failure of the\r\n"
     "network system (i.e.\r\n"
     "the protocol stack that\r\n"
     "the WinSock DLL runs over),\r\n"
     "the network interface,\r\n"
     "or the local network itself."},
    {WSAENETRESET, "Network dropped connection on reset.",
     "The connection has\r\n"
     "been broken due to\r\n"
     "'keep-alive' activity detecting\r\n"
     "a failure while the\r\n"
     "operation was in progress."},
    {WSAENETUNREACH, "Network is unreachable.",
     "A socket operation was\r\n"
     "attempted to an unreachable\r\n"
     "network."},
    {WSAENOBUFS, "No buffer space available.",
     ""},
    {WSAENOPROTOOPT, "Bad protocol option.",
     ""},
    {WSAENOTCONN, "Socket is not connected.",
     "A request to send or\r\n"
     "receive data was disallowed\r\n"
     "because the socket is not\r\n"
     "connected."},
    {WSAENOTSOCK, "Socket operation on non-socket.",
     "An operation was\r\n"
     " attempted on something\r\n"
     "that is not a socket."},
    {WSAEOPNOTSUPP, "Operation not supported.",
     ""},
    {WSAEPFNOSUPPORT, "Protocol family not supported.",
     ""},
    {WSAEPROCLIM, "Too many processes.",
     "A Windows Sockets implementation\r\n"
     "may have a limit on the\r\n"
     "number of applications that\r\n"
     "may use it simultaneously."},
    {WSAEPROTONOSUPPORT, "Protocol not supported.",
     ""},
    {WSAEPROTOTYPE, "Protocol wrong type for socket.",
     ""},
    {WSAESHUTDOWN, "Cannot send after socket shutdown.",
     "A request to send or\r\n"
     "receive data was disallowed\r\n"
     "because the socket had\r\n"
     "already been shut down."},
    {WSAESOCKTNOSUPPORT, "Socket type not supported.",
     ""},
    {WSAETIMEDOUT, "Connection timed out.",
     "A connection attempt failed\r\n"
     "because the connected party\r\n"
     "did not properly respond\r\n"
     "after a period of time."},
    {WSAEWOULDBLOCK, "Resource temporarily unavailable.",
     ""},
    {WSAHOST_NOT_FOUND, "Host not found.",
     "No such host is known.\r\n"
     "The name is not an official\r\n"
     "hostname or alias, or\r\n"
     "it cannot be found in\r\n"
     "the database(s) being queried."},
    {WSANO_DATA, "Valid name, no data record of requested type.",
     "The requested name is valid\r\n"
     "and was found in the database,\r\n"
     "but it does not have the correct\r\n"
     "associated data being resolved for."},
    {WSANO_RECOVERY, "This is a non-recoverable error.",
     ""},
    {WSASYSNOTREADY, "Network subsystem is unavailable.",
     ""},
    {WSATRY_AGAIN, "Non-authoritative host not found.",
     "This is usually a\r\n"
     "temporary error during hostname\r\n"
     "resolution and means that\r\n"
     "the local server did not\r\n"
     "receive a response from an\r\n"
     "authoritative server. A retry\r\n"
     "at some time later may be\r\n"
     "successful."},
    {WSAVERNOTSUPPORTED, "WINSOCK.DLL version out of range.",
     "The current Windows Sockets\r\n"
     "implementation does not support\r\n"
     "the Windows Sockets specification\r\n"
     "version requested by the application."},
    {WSAEDISCON, "Graceful shutdown in progress.",
     ""},
};
// clang-format on

}  // namespace

// The span refers to the table itself, which lives as long as the program, so callers may keep it
// or the text pointers without copying. The table is a compile-time constant, so it can be read
// even while other static objects are being constructed. The length comes from the array, so a new
// row needs no change here. Code 0 has a row too: looking it up yields the text about a failed DNS
// query, not a blank message. WSAEINTR is worded as the user's configured time-out and is a
// separate row from WSAETIMEDOUT, so the two codes must not be merged.
std::span<const ErrorCatalogEntry> ErrorCatalog() { return catalog; }
