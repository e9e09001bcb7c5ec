#include "platform/file/TextFile.h"

#include <cstdio>
#include <cstdlib>

// Appends COUNT records "TAGnnnnn" + Ctrl-Z to the log at PATH, each as one save
// writes it. Usage: log_appender PATH TAG COUNT
int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        char record[16];
        const int length = std::snprintf(record, sizeof record, "%.1s%05d\x1a", argv[2], i);
        const int handle = OpenTextFile(argv[1], kOpenReadWrite | kOpenAppend | kOpenCreate, kPermitRead | kPermitWrite,
                                        TrailingCtrlZ::Remove);
        if (handle < 0)
            return 1;
        const int written = WriteTextFile(handle, record, length);
        CloseTextFile(handle);
        if (written != length)
            return 1;
    }
    return 0;
}
