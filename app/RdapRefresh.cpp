/*
 * Runs one bootstrap fetch under a short-lived Qt application object and turns its outcome into
 * printed lines and an exit status.
 */
#include "app/RdapRefresh.h"

#include "rdap/BootstrapRefresh.h"

#include <QCoreApplication>

#include <cstdio>

int RefreshRdapData()
{
    // The fetch waits in the thread's event loop, as a look-up does.
    int argc = 1;
    char name[] = "vantrel";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);

    const BootstrapRefresh refresh = RefreshBootstrap(kIanaBootstrapSource);
    if (!refresh.done) {
        std::fprintf(stderr, "vantrel: %s\n", refresh.failure.c_str());
        return 1;
    }
    for (const std::string& line : refresh.lines) {
        std::printf("%s\n", line.c_str());
    }
    // Buffered lines may fail only when flushed, so a full disk behind redirected output still
    // gives 1.
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
