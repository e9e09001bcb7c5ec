#include "platform/ui/TextCodec.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstring>

namespace {

// A byte-order mark is a character like any other: it must come back on the way out.
constexpr auto kKeepBom = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

QByteArrayView ViewOf(const CString& bytes) { return QByteArrayView(bytes.GetString(), bytes.GetLength()); }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes in a character that this lead byte begins; 0 when it begins none.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// RFC 3629 narrows the byte after some lead bytes: that keeps out overlong
// forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
bool SecondByteFits(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsContinuation(second);
    }
}

// Whether the bytes are well-formed UTF-8, found out at the first byte that is
// not, as in a reply of another charset; runs of ASCII go eight bytes a step.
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
        const int length = SequenceLength(data[i]);
        if (length == 0 || i + length > size) {
            return false;
        }
        if (length > 1 && !SecondByteFits(data[i], data[i + 1])) {
            return false;
        }
        for (int k = 2; k < length; ++k) {
            if (!IsContinuation(data[i + k])) {
                return false;
            }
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
        if (IsContinuation(lead)) {
            continue;  // the character began further back
        }
        if (SequenceLength(lead) <= tail) {
            return 0;  // complete, or no lead byte at all
        }
        // Only the start of a well-formed character counts as cut off.
        return tail == 1 || SecondByteFits(lead, data[length - tail + 1]) ? tail : 0;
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
