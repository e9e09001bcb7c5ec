#include "platform/ui/WindowText.h"

#include "platform/ui/TextCodec.h"

CString BytesOfShownText(const QString& text) { return EncodeUtf8(text); }

QString ShownTextOfBytes(const CString& bytes) { return TextFromBytes(bytes); }
