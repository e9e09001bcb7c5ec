#include "platform/ui/TextCodec.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// A byte-order mark is a character like any other: it must come back on the way out.
constexpr auto kKeepBom = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

QByteArrayView ViewOf(const CString& bytes)
{
    return QByteArrayView(bytes.GetString(), bytes.GetLength());
}

}  // namespace

TextEncoding EncodingOf(const CString& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, kKeepBom);
    const QString text = decoder.decode(ViewOf(bytes));
    return decoder.hasError() ? TextEncoding::Latin1 : TextEncoding::Utf8;
}

int CutCharacterLength(const CString& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.GetString());
    const int length = bytes.GetLength();
    for (int tail = 1; tail <= 3 && tail <= length; ++tail) {
        const unsigned char byte = data[length - tail];
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: the character began further back
        }
        const int needed = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 && byte <= 0xEF ? 3 : byte >= 0xC2 && byte <= 0xDF ? 2 : 1;
        return needed > tail ? tail : 0;
    }
    return 0;
}

QString DecodeText(const CString& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Latin1) {
        return QString::fromLatin1(ViewOf(bytes));
    }
    QStringDecoder decoder(QStringConverter::Utf8, kKeepBom);
    return decoder.decode(ViewOf(bytes));
}

CString EncodeText(const QString& text, TextEncoding encoding)
{
    QByteArray bytes;
    if (encoding == TextEncoding::Latin1) {
        bytes = text.toLatin1();
    } else {
        QStringEncoder encoder(QStringConverter::Utf8, kKeepBom);
        bytes = encoder.encode(text);
    }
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
    return DecodeText(bytes, EncodingOf(bytes));
}
