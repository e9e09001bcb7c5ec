#include "platform/ui/ValueLabel.h"

ValueLabel::ValueLabel(const QString& caption, QWidget* parent) : TextWidget(parent), m_caption(caption)
{
    setAccessibleName(m_caption);
}

void ValueLabel::SetWindowText(const CString& text)
{
    const QString value = ShownTextOfBytes(text);
    setText(value);
    // Setting the name tells assistive technology that it changed.
    setAccessibleName(value.isEmpty() ? m_caption : m_caption + u' ' + value);
}
