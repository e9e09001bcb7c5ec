#include "platform/ui/CharsetDecoder.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <memory>

namespace {

// Bytes 80 to 9F of windows-1252; the unassigned ones stand for themselves.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// Writes each byte of a sequence that the charset rejects as its windows-1252
// character, each with its own offset.
void RejectedAsWindows1252(const void*, UConverterToUnicodeArgs* args, const char* bytes, int32_t length,
                           UConverterCallbackReason reason, UErrorCode* error)
{
    if (reason > UCNV_IRREGULAR) {
        return;  // the converter is being reset, closed or cloned: nothing to write
    }
    *error = U_ZERO_ERROR;
    for (int32_t i = 0; i < length && U_SUCCESS(*error); ++i) {
        const UChar c = Windows1252Character(static_cast<unsigned char>(bytes[i]));
        ucnv_cbToUWriteUChars(args, &c, 1, i, error);
    }
}

// Room for the characters of bytes: a byte gives at most one UTF-16 unit in
// most charsets, and the room grows when one gives more.
qsizetype FirstRoom(qsizetype bytes) { return bytes + 16; }

}  // namespace

std::optional<CharsetText> DecodeCharset(QByteArrayView bytes, const char* charset)
{
    UErrorCode error = U_ZERO_ERROR;
    const Converter converter(ucnv_open(charset, &error));
    if (U_FAILURE(error)) {
        return std::nullopt;
    }
    ucnv_setToUCallBack(converter.get(), RejectedAsWindows1252, nullptr, nullptr, nullptr, &error);

    CharsetText text;
    text.bShiftsBetween = ucnv_getType(converter.get()) == UCNV_ISO_2022;
    text.characters.resize(FirstRoom(bytes.size()));
    text.offsets.resize(static_cast<std::size_t>(text.characters.size()));
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    qsizetype written = 0;
    for (;;) {
        auto* target = reinterpret_cast<UChar*>(text.characters.data()) + written;
        auto* const targetStart = target;
        int32_t* offsets = text.offsets.data() + written;
        const qsizetype consumedBefore = source - bytes.data();
        error = U_ZERO_ERROR;
        // Not flushed: a character cut off at the end stays pending and is
        // shown byte by byte below, where some converters would drop it.
        ucnv_toUnicode(converter.get(), &target,
                       reinterpret_cast<UChar*>(text.characters.data()) + text.characters.size(), &source, sourceEnd,
                       offsets, false, &error);
        // Offsets count from where this call began; a character begun before it
        // (-1) is counted from there too.
        for (int32_t* o = offsets; o < offsets + (target - targetStart); ++o) {
            *o = std::max(*o, 0) + static_cast<int32_t>(consumedBefore);
        }
        written += target - targetStart;
        if (error != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        text.characters.resize(text.characters.size() * 2);
        text.offsets.resize(static_cast<std::size_t>(text.characters.size()));
    }
    if (U_FAILURE(error)) {
        return std::nullopt;
    }
    UErrorCode pendingError = U_ZERO_ERROR;
    const int32_t pending = std::max(ucnv_toUCountPending(converter.get(), &pendingError), 0);
    text.characters.resize(written);
    text.offsets.resize(static_cast<std::size_t>(written));
    for (qsizetype at = bytes.size() - pending; at < bytes.size(); ++at) {
        text.characters += QChar(Windows1252Character(static_cast<unsigned char>(bytes[at])));
        text.offsets.push_back(static_cast<std::int32_t>(at));
    }
    return text;
}

char16_t Windows1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t{byte};
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(Windows1252Character(static_cast<unsigned char>(byte)));
    }
    return text;
}
