#include "bench/Samples.h"

#include "platform/text/DecodedReply.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <unicode/ucnv.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct LegacyReply {
    const char* charset;
    const char* line;  // UTF-8, encoded into the charset for the reply
};

// A registry's lines in each charset of the table, and windows-1252.
const LegacyReply kReplies[] = {
    {"ISO-8859-2",
     "Szerz\xC5\x91i jog: \xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p\r\n"},
    {"ISO-2022-JP",
     "[\xE7\x99\xBB\xE9\x8C\xB2\xE8\x80\x85\xE5\x90\x8D] \xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E "
     "(example.jp)\r\n"},
    {"windows-949", "[\xEB\x93\xB1\xEB\xA1\x9D\xEC\x9D\xB8] \xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99 (example.kr)\r\n"},
    {"windows-1252",
     "Registrant: \xE2\x80\x9CJ\xC3\xBCrgen M\xC3\xBCller\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC"
     "5\r\n"},
};

UConverter* Open(const char* charset)
{
    UErrorCode error = U_ZERO_ERROR;
    return ucnv_open(charset, &error);
}

// The line repeated in the charset up to 16384 bytes, cut where that falls.
std::string ReplyIn(const LegacyReply& reply)
{
    const QString line = QString::fromUtf8(reply.line);
    UConverter* converter = Open(reply.charset);
    std::string bytes;
    while (bytes.size() < 16384) {
        std::string encoded(static_cast<std::size_t>(line.size()) * 8, '\0');
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length =
            ucnv_fromUChars(converter, encoded.data(), static_cast<int32_t>(encoded.size()),
                            reinterpret_cast<const UChar*>(line.utf16()), static_cast<int32_t>(line.size()), &error);
        bytes += encoded.substr(0, static_cast<std::size_t>(length));
    }
    ucnv_close(converter);
    return bytes.substr(0, 16384);
}

// A 16 KB reply of the host's charset decoded for the result view (the rule,
// the conversion with each character's offset, the fall-back for rejected
// bytes) beside its floor, the same bytes through one ucnv_toUnicode call
// without offsets on an open converter, interleaved in the same run.
void ReplyDecoding(benchmark::State& state)
{
    const LegacyReply& legacy = kReplies[state.range(0)];
    const CString bytes(ReplyIn(legacy));
    const ReplyCharset charset = [&legacy] { return std::string(legacy.charset); };
    UConverter* converter = Open(legacy.charset);
    std::vector<UChar> target(static_cast<std::size_t>(bytes.GetLength()) + 16);
    Samples decoded, floor;
    for (auto _ : state) {
        const double floorSeconds = SecondsOf([&] {
            ucnv_resetToUnicode(converter);
            UChar* out = target.data();
            const char* in = bytes.GetString();
            UErrorCode error = U_ZERO_ERROR;
            ucnv_toUnicode(converter, &out, target.data() + target.size(), &in, in + bytes.GetLength(), nullptr, true,
                           &error);
            benchmark::DoNotOptimize(out);
        });
        // The view takes over the bytes it is handed and keeps what it decoded
        // until the next reply: neither the copy nor the release is timed.
        CString handed = bytes;
        std::optional<DecodedReply> reply;
        const double decodedSeconds = SecondsOf([&] { reply.emplace(std::move(handed), charset, 16384); });
        benchmark::DoNotOptimize(reply->Characters().size());
        reply.reset();
        state.SetIterationTime(decodedSeconds);
        decoded.Add(decodedSeconds);
        floor.Add(floorSeconds);
    }
    ucnv_close(converter);
    state.counters["decoded_us"] = decoded.MedianMicroseconds();
    state.counters["floor_us"] = floor.MedianMicroseconds();
    state.counters["ratio"] = decoded.MedianMicroseconds() / floor.MedianMicroseconds();
    state.SetLabel(legacy.charset);
}
BENCHMARK(ReplyDecoding)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
