#pragma once

// The one place where system error numbers become Windows Sockets error codes.
int WsaErrorFromErrno(int systemError);
// The same for the resolver's getaddrinfo results (11001 to 11004 and friends).
int WsaErrorFromResolver(int resolverError, int systemError);

// Sets the thread's last socket error from errno and returns it.
int SetLastErrorFromErrno();
