#include "platform/text/CharsetDecoder.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <memory>
#include <string>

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
// character. One at a time, each keeps its own offset while the output has
// room; once it has none, the rest go in one write, which the converter keeps
// for its next round (a write after that would replace them).
void RejectedAsWindows1252(const void*, UConverterToUnicodeArgs* args, const char* bytes, int32_t length,
                           UConverterCallbackReason reason, UErrorCode* error)
{
    if (reason > UCNV_IRREGULAR) {
        return;  // the converter is being reset, closed or cloned: nothing to write
    }
    *error = U_ZERO_ERROR;
    std::u16string characters;
    for (int32_t i = 0; i < length; ++i) {
        characters += Windows1252Character(static_cast<unsigned char>(bytes[i]));
    }
    int32_t i = 0;
    for (; i < length && args->target < args->targetLimit; ++i) {
        ucnv_cbToUWriteUChars(args, &characters[static_cast<std::size_t>(i)], 1, i, error);
    }
    if (i < length) {
        ucnv_cbToUWriteUChars(args, &characters[static_cast<std::size_t>(i)], length - i, i, error);
    }
}

// Room for the characters of bytes: a byte gives at most one UTF-16 unit in
// most charsets, and the room grows when one gives more.
qsizetype FirstRoom(qsizetype bytes) { return bytes + 16; }

// Makes room for size units and their offsets, keeping the first kept; the
// converter writes every offset before it is read, so none is initialised.
void MakeRoom(CharsetText& text, qsizetype size, qsizetype kept, bool withOffsets)
{
    text.characters.resize(size);
    if (withOffsets) {
        auto offsets = std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(size));
        if (text.offsets != nullptr) {
            std::copy_n(text.offsets.get(), kept, offsets.get());
        }
        text.offsets = std::move(offsets);
    }
}

// Decodes the bytes into text, with their offsets if asked. Not flushed: a
// character cut off at the end stays pending and is shown byte by byte, where
// some converters would drop it.
bool Convert(UConverter* converter, QByteArrayView bytes, CharsetText& text, bool withOffsets)
{
    text.offsets.reset();
    MakeRoom(text, FirstRoom(bytes.size()), 0, withOffsets);
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    qsizetype written = 0;
    UErrorCode error = U_ZERO_ERROR;
    for (;;) {
        auto* const targetStart = reinterpret_cast<UChar*>(text.characters.data()) + written;
        auto* target = targetStart;
        int32_t* offsets = withOffsets ? text.offsets.get() + written : nullptr;
        const qsizetype consumedBefore = source - bytes.data();
        error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, reinterpret_cast<UChar*>(text.characters.data()) + text.characters.size(),
                       &source, sourceEnd, offsets, false, &error);
        // Offsets count from where this call began; a character begun before
        // it (-1) is counted from there too.
        if (offsets != nullptr && consumedBefore > 0) {
            for (int32_t* o = offsets; o < offsets + (target - targetStart); ++o) {
                *o = std::max(*o, 0) + static_cast<int32_t>(consumedBefore);
            }
        }
        written += target - targetStart;
        if (error != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        MakeRoom(text, text.characters.size() * 2, written, withOffsets);
    }
    if (U_FAILURE(error)) {
        return false;
    }
    UErrorCode pendingError = U_ZERO_ERROR;
    const qsizetype pending = std::max(ucnv_toUCountPending(converter, &pendingError), 0);
    if (written + pending > text.characters.size()) {
        MakeRoom(text, written + pending, written, withOffsets);
    }
    for (qsizetype at = bytes.size() - pending; at < bytes.size(); ++at, ++written) {
        text.characters[written] = QChar(Windows1252Character(static_cast<unsigned char>(bytes[at])));
        if (withOffsets) {
            text.offsets[static_cast<std::size_t>(written)] = static_cast<std::int32_t>(at);
        }
    }
    text.characters.resize(written);
    return true;
}

}  // namespace

std::optional<CharsetText> DecodeCharset(QByteArrayView bytes, const char* charset)
{
    UErrorCode error = U_ZERO_ERROR;
    const Converter converter(ucnv_open(charset, &error));
    if (U_FAILURE(error)) {
        return std::nullopt;
    }
    ucnv_setToUCallBack(converter.get(), RejectedAsWindows1252, nullptr, nullptr, nullptr, &error);
    if (U_FAILURE(error)) {
        return std::nullopt;  // rejected bytes would show as substitutes
    }
    CharsetText text;
    text.bShiftsBetween = ucnv_getType(converter.get()) == UCNV_ISO_2022;
    // A charset of single bytes gives one unit for each byte, rejected bytes
    // included, unless one stands for a character beyond the BMP: then, and
    // for every other charset, the offsets say where each unit came from.
    if (ucnv_getMaxCharSize(converter.get()) == 1 && Convert(converter.get(), bytes, text, false) &&
        text.characters.size() == bytes.size()) {
        return text;
    }
    ucnv_resetToUnicode(converter.get());
    if (!Convert(converter.get(), bytes, text, true)) {
        return std::nullopt;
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
