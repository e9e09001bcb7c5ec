#pragma once

#include "platform/core/CString.h"
#include "platform/file/FileApi.h"

// Text-mode file output as the runtime's low-level file functions offer it:
// an integer handle, writes that turn every LF into CR LF, and the
// text-append convention of dropping a trailing Ctrl-Z. On the application's
// thread each call waits the way a look-up waits (RunWhileWaiting): windows
// repaint and input stays queued for as long as the file system takes.

// Open flags, in the runtime's numbering.
inline constexpr int kOpenReadWrite = 0x0002;
inline constexpr int kOpenAppend = 0x0008;
inline constexpr int kOpenCreate = 0x0100;

// Permission of a file the opening creates, in the runtime's numbering.
inline constexpr int kPermitRead = 0x0100;
inline constexpr int kPermitWrite = 0x0080;

// Whether an opening drops one trailing Ctrl-Z (byte 26) of an existing file,
// so that appended text is not hidden behind an old end-of-file mark.
enum class TrailingCtrlZ { Keep, Remove };

// Returns a handle, or -1 with errno set. A new file's mode is filtered by the
// umask, as for every file a user creates. A pipe without a reader fails at
// once (ENXIO). An opening that removes the Ctrl-Z holds an exclusive lock on
// the file until it is closed, so that no other save can come between the
// removal and the writes; it waits a second at most for a lock that another
// holds, then fails (EWOULDBLOCK).
PLATFORM_FILE_API int OpenTextFile(const CString& path, int flags, int permission, TrailingCtrlZ ctrlZ);

// Writes count bytes with LF written as CR LF. Returns how many of the
// caller's bytes reached the file in full, fewer than count when the file
// refused the rest or a full pipe or device took no more for a second, or -1
// when none did. A regular file's write is not bounded.
PLATFORM_FILE_API int WriteTextFile(int handle, const char* bytes, int count);

PLATFORM_FILE_API void CloseTextFile(int handle);
