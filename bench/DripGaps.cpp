// The event loop's gaps while a server drips its reply: a local server sends
// a 16 KB reply in pieces of 22 bytes, one every 4 ms, to whole main-window
// sessions (offscreen). A 1 ms timer records the time between the passes in
// which the event loop handles events. Prints
// the gaps' count, median, 99th percentile and largest per session and over
// all, each gap of 40 ms or more with its place, and the machine's load. Optional spinning processes load the machine.
// Usage: drip_gaps [SESSIONS [SPINNERS]]

#include "bench/MainDialogRun.h"
#include "platform/net/NetSeams.h"
#include "resources/ResourceIds.h"
#include "tests/support/WhoisServer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPieceBytes = 22;
constexpr int kPauseMs = 4;

// A 1 ms timer: each time the event loop handles events it fires, and it
// records the time since it last fired.
class GapProbe {
public:
    GapProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            m_gaps.push_back(std::chrono::duration<double, std::milli>(now - m_last).count());
            m_last = now;
        });
    }
    void Start()
    {
        m_gaps.clear();
        m_last = Clock::now();
        m_timer.start();
    }
    std::vector<double> Stop()
    {
        m_timer.stop();
        return m_gaps;
    }

private:
    QTimer m_timer;
    std::vector<double> m_gaps;
    Clock::time_point m_last;
};

std::string DripReply()
{
    std::string reply;
    while (reply.size() + 64 <= 16384) {
        reply += std::string(62, 'a' + static_cast<char>(reply.size() / 64 % 26)) + "\r\n";
    }
    return reply;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void PrintGaps(const char* label, const std::vector<double>& gaps)
{
    const auto over = std::count_if(gaps.begin(), gaps.end(), [](double gap) { return gap >= 50; });
    std::printf("%-10s %5zu gaps, median %5.1f ms, p99 %5.1f ms, largest %5.1f ms, %ld of 50 ms or more\n", label,
                gaps.size(), Percentile(gaps, 0.5), Percentile(gaps, 0.99), gaps.empty() ? 0.0 : Percentile(gaps, 1.0),
                static_cast<long>(over));
}

}  // namespace

int main(int argc, char** argv)
{
    const int sessions = argc > 1 ? std::atoi(argv[1]) : 5;
    const int spinners = argc > 2 ? std::atoi(argv[2]) : 0;
    // Processes of their own, as other programs load the machine.
    std::vector<pid_t> load;
    for (int i = 0; i < spinners; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;) {
            }
        }
        if (child > 0) {
            load.push_back(child);
        }
    }
    int exitStatus = 0;
    RunInMainDialog(argc, argv, [&](CQueryDlg& dialog, uiseams::MessageBoxScript& boxes) {
        testsupport::WhoisServer server(testsupport::WhoisScenario::ReplyInPieces(DripReply(), kPieceBytes, kPauseMs));
        dialog.GetDlgItem(IDC_QUERY)->SetWindowText("example.org");
        dialog.OnCmdMsg(IDC_RAD_ORG, BN_CLICKED);
        dialog.m_lstServers.SetCurSel(0);
        CString host;
        dialog.m_lstServers.GetText(0, host);
        netseams::SetHostEntry(host.GetString(), "127.0.0.1");
        netseams::SetServiceEntry("whois", "tcp", server.Port());
        GapProbe probe;
        std::vector<double> all;
        for (int i = 0; i < sessions; ++i) {
            QCoreApplication::processEvents();
            probe.Start();
            dialog.OnCmdMsg(IDC_SERVER_LIST, LBN_DBLCLK);
            const std::vector<double> gaps = probe.Stop();
            QCoreApplication::processEvents();
            const std::string label = "session " + std::to_string(i + 1);
            PrintGaps(label.c_str(), gaps);
            for (std::size_t g = 0; g < gaps.size(); ++g) {
                if (gaps[g] >= 40) {
                    std::printf("  gap %zu of %zu: %.1f ms\n", g, gaps.size(), gaps[g]);
                }
            }
            all.insert(all.end(), gaps.begin(), gaps.end());
        }
        PrintGaps("all", all);
        std::printf("load average %s, %d spinning processes, %zu boxes\n", LoadAverage().c_str(), spinners,
                    boxes.shown.size());
        exitStatus = boxes.shown.empty() ? 0 : 1;
    });
    for (const pid_t child : load) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return exitStatus;
}
