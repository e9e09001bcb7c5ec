/*
 * Passes shown text through the text codec, outward as UTF-8.
 */
#include "platform/ui/WindowText.h"

#include "platform/text/TextCodec.h"

CString BytesOfShownText(const QString& text) { return EncodeUtf8(text); }

QString ShownTextOfBytes(const CString& bytes) { return TextFromBytes(bytes); }
