#include "platform/text/TextCodec.h"

#include "platform/core/Utf8Sequence.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstring>

namespace {

// A byte-order mark is a character like any other: it must come back on the way out.
constexpr auto kKeepBom = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

QByteArrayView ViewOf(const CString& bytes) { return QByteArrayView(bytes.GetString(), bytes.GetLength()); }

// Whether the bytes are well-formed UTF-8, found out at the first byte that is
// not, as in a reply of another charset. Runs of ASCII go eight bytes a step:
// a 7-bit ISO-2022-JP reply, checked to its end, decodes in 1.16 times its
// floor with that and 1.30 without (ReplyDecoding/1).
bool IsWellFormedUtf8(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const int length = Utf8SequenceLength(std::string_view(bytes.data() + i, static_cast<std::size_t>(size - i)));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::optional<QString> DecodeUtf8(QByteArrayView bytes)
{
    if (!IsWellFormedUtf8(bytes)) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringConverter::Utf8, kKeepBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

int CutCharacterLength(const CString& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.GetString());
    const int length = bytes.GetLength();
    for (int tail = 1; tail <= 3 && tail <= length; ++tail) {
        const unsigned char lead = data[length - tail];
        if (IsUtf8Continuation(lead)) {
            continue;  // the character began further back
        }
        if (Utf8LeadLength(lead) <= tail) {
            return 0;  // complete, or no lead byte at all
        }
        // Only the start of a well-formed character counts as cut off.
        return tail == 1 || Utf8SecondByteFits(lead, data[length - tail + 1]) ? tail : 0;
    }
    return 0;
}

CString EncodeUtf8(const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf8, kKeepBom);
    const QByteArray bytes = encoder.encode(text);
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

qsizetype CharacterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i - 1].isHighSurrogate() && text[i].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

QString TextFromBytes(const CString& bytes)
{
    std::optional<QString> text = DecodeUtf8(ViewOf(bytes));
    return text ? *std::move(text) : QString::fromLatin1(ViewOf(bytes));
}
