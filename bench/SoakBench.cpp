// Soak: many whole sessions of the main dialog, one after another, against a
// mix of servers (normal replies, pieces, replies over the limit, resets,
// early closes, silent servers, refused ports) that run in a child process.
// It reports the descriptors and resident memory of the process before and
// after, the sessions per second, and how many sessions ended as each kind of
// server should make them end. Usage: soak_bench [SESSIONS]

#include "bench/MainDialogRun.h"
#include "bench/ProcessFigures.h"
#include "bench/SoakServers.h"

#include "platform/net/NetSeams.h"
#include "resources/ResourceIds.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

constexpr long kDefaultSessions = 10000;
// Against a silent server the shortest time-out (15 s) passes in 15 ms, so
// such sessions cost little; every other session keeps the real clock, so a
// loaded machine cannot make it time out.
constexpr UINT kSilentClockScale = 1000;

struct Tally {
    long sessions = 0;
    long asExpected = 0;
};

CString BytesField(CQueryDlg& dialog)
{
    CString text;
    dialog.GetDlgItem(IDC_BYTES_RECEIVED)->GetWindowText(text);
    return text;
}

// Types a query, shows the .org group, selects its server and points its name
// at this machine, as a user would before the first double-click.
void PrepareDialog(CQueryDlg& dialog)
{
    dialog.GetDlgItem(IDC_QUERY)->SetWindowText("example.org");
    dialog.GetDlgItem(IDC_TIMEOUT)->SetWindowText("15");
    dialog.OnCmdMsg(IDC_RAD_ORG, BN_CLICKED);
    dialog.m_lstServers.SetCurSel(0);
    CString server;
    dialog.m_lstServers.GetText(0, server);
    netseams::SetHostEntry(server.GetString(), "127.0.0.1");
}

struct Figures {
    ProcessFigures before;
    ProcessFigures warm;  // after one session with each kind of server
    ProcessFigures after;
};

void Report(long sessions, double seconds, const Figures& figures, const SoakServers& servers,
            const std::map<SoakKind, Tally>& tallies)
{
    std::printf("soak: %ld sessions in %.1f s, %.1f sessions/s\n", sessions, seconds, sessions / seconds);
    std::printf("open descriptors: %zu before, %zu after one round, %zu after\n", figures.before.descriptors,
                figures.warm.descriptors, figures.after.descriptors);
    std::printf("resident memory: %.1f MiB before, %.1f MiB after one round, %.1f MiB after\n",
                figures.before.residentMiB, figures.warm.residentMiB, figures.after.residentMiB);
    for (const SoakServer& server : servers.Servers()) {
        const Tally& tally = tallies.at(server.kind);
        std::printf("  %-15s %6ld sessions, %6ld ended as expected\n", server.name, tally.sessions, tally.asExpected);
    }
}

// Returns the number of sessions that did not end as their server should make them end.
long Soak(CQueryDlg& dialog, uiseams::MessageBoxScript& boxes, const SoakServers& servers, long sessions)
{
    PrepareDialog(dialog);
    std::map<SoakKind, Tally> tallies;
    const auto& mix = servers.Servers();
    Figures figures{CurrentProcessFigures(), {}, {}};
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < sessions; ++i) {
        const SoakServer& server = mix[static_cast<std::size_t>(i) % mix.size()];
        netseams::SetServiceEntry("whois", "tcp", server.port);
        netseams::SetTimerClockScale(server.kind == SoakKind::Silent ? kSilentClockScale : 1);
        dialog.OnCmdMsg(IDC_SERVER_LIST, LBN_DBLCLK);
        Tally& tally = tallies[server.kind];
        ++tally.sessions;
        tally.asExpected += BytesField(dialog) == CString(server.expectedBytesField) ? 1 : 0;
        boxes.shown.clear();
        if (static_cast<std::size_t>(i) + 1 == mix.size()) {
            figures.warm = CurrentProcessFigures();
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    figures.after = CurrentProcessFigures();
    Report(sessions, elapsed.count(), figures, servers, tallies);
    long unexpected = 0;
    for (const auto& [kind, tally] : tallies) {
        unexpected += tally.sessions - tally.asExpected;
    }
    return unexpected;
}

}  // namespace

int main(int argc, char** argv)
{
    const long sessions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : kDefaultSessions;
    // Before Qt starts a thread: the servers live in a forked child.
    const SoakServers servers;
    if (!servers.Running() || sessions <= 0) {
        std::fprintf(stderr, "soak: %s\n",
                     sessions <= 0 ? "usage: soak_bench [SESSIONS]" : "the servers did not start");
        return 2;
    }
    long unexpected = 0;
    RunInMainDialog(argc, argv, [&](CQueryDlg& dialog, uiseams::MessageBoxScript& boxes) {
        unexpected = Soak(dialog, boxes, servers, sessions);
    });
    netseams::ResetNetSeams();
    return unexpected == 0 ? 0 : 1;
}
