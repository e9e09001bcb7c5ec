#include "platform/ui/ValueLabel.h"

ValueLabel::ValueLabel(const QString& caption, QWidget* parent) : QLabel(parent), m_caption(caption)
{
    setAccessibleName(m_caption);
}

void ValueLabel::SetValue(const QString& value)
{
    setText(value);
    // Setting the name tells assistive technology that it changed.
    setAccessibleName(value.isEmpty() ? m_caption : m_caption + u' ' + value);
}
