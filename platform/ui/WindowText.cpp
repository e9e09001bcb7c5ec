#include "platform/ui/WindowText.h"

#include "platform/ui/TextCodec.h"

CString BytesOfShownText(const QString& text) { return EncodeText(text, TextEncoding::Utf8); }

QString ShownTextOfBytes(const CString& bytes) { return TextFromBytes(bytes); }
