#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"

#include <QString>

// A widget that holds its window's text: a dialog's caption, a button's,
// frame's or label's text, a field's content, the result view's reply. The
// window reads and writes it as bytes.
class PLATFORM_UI_API WindowTextWidget {
public:
    virtual ~WindowTextWidget() = default;

    virtual CString WindowText() const = 0;
    virtual void SetWindowText(const CString& text) = 0;
    // The text's length in bytes.
    virtual int WindowTextLength() const { return WindowText().GetLength(); }
};

// A text that a widget shows as given travels as UTF-8.
PLATFORM_UI_API CString BytesOfShownText(const QString& text);
PLATFORM_UI_API QString ShownTextOfBytes(const CString& bytes);

// A toolkit widget whose window text is its text().
template <class Widget>
class PLATFORM_UI_API TextWidget : public Widget, public WindowTextWidget {
public:
    using Widget::Widget;

    CString WindowText() const override { return BytesOfShownText(Widget::text()); }
    void SetWindowText(const CString& text) override { Widget::setText(ShownTextOfBytes(text)); }
};
