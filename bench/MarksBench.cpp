#include "bench/BenchDialog.h"
#include "bench/Samples.h"

#include "platform/text/ShownText.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QWidget>

#include <string>

namespace {

enum class Marks { Overrides, LineSeparators, Mixed };

const char* MarksName(Marks marks)
{
    switch (marks) {
    case Marks::Overrides: return "5,461 U+202E on one line";
    case Marks::LineSeparators: return "5,461 U+2028 on one line";
    case Marks::Mixed: return "one line, 1,400 marks among letters";
    }
    return "";
}

// A 16 KB reply (16,383 bytes) of marks.
std::string MarkedReply(Marks marks)
{
    std::string reply;
    switch (marks) {
    case Marks::Overrides:
        for (int i = 0; i < 5461; ++i)
            reply += "\xE2\x80\xAE";
        break;
    case Marks::LineSeparators:
        for (int i = 0; i < 5461; ++i)
            reply += "\xE2\x80\xA8";
        break;
    case Marks::Mixed:
        for (int i = 0; i < 1400; ++i)
            reply += std::string("abcdefgh") + (i % 2 == 0 ? "\xE2\x80\xAE" : "\xC2\x85");
        break;
    }
    return reply;
}

// Letters on one line, as many as the marked reply shows characters.
std::string PlainReplyOfShownLength(const std::string& marked)
{
    const qsizetype length = ShownText(CString(marked)).Text().size();
    std::string plain;
    for (qsizetype i = 0; i < length; ++i)
        plain += static_cast<char>('a' + i % 26);
    return plain;
}

// A reply of marks shown in the result view and its line painted (into an
// image, as the view paints its window), beside a
// plain reply of the same shown length, interleaved in the same run. The
// reported time is the marked reply's; ratio is its median over the plain one's.
void MarkedReplyShown(benchmark::State& state)
{
    const auto marks = static_cast<Marks>(state.range(0));
    const CString marked(MarkedReply(marks));
    const CString plain(PlainReplyOfShownLength(marked.Bytes()));
    CWnd& view = BenchDialog().m_ctlResult;
    QWidget* viewport = static_cast<QAbstractScrollArea*>(view.Widget())->viewport();
    const auto show = [&](const CString& reply) {
        return SecondsOf([&] {
            view.SetWindowText(reply);
            viewport->grab();
        });
    };
    Samples markedTimes, plainTimes;
    for (auto _ : state) {
        const double plainSeconds = show(plain);
        const double markedSeconds = show(marked);
        state.SetIterationTime(markedSeconds);
        markedTimes.Add(markedSeconds);
        plainTimes.Add(plainSeconds);
    }
    view.SetWindowText(CString());
    state.counters["marked_us"] = markedTimes.MedianMicroseconds();
    state.counters["plain_us"] = plainTimes.MedianMicroseconds();
    state.counters["ratio"] = markedTimes.MedianMicroseconds() / plainTimes.MedianMicroseconds();
    state.SetLabel(MarksName(marks));
}
BENCHMARK(MarkedReplyShown)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
