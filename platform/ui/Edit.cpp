#include "platform/ui/Edit.h"

#include <QLineEdit>

namespace {

// The most a field holds when no limit is asked for.
constexpr int kUnlimited = 32767;

QLineEdit* FieldOf(QWidget* widget)
{
    return dynamic_cast<QLineEdit*>(widget);
}

}  // namespace

void CEdit::LimitText(int maxChars)
{
    if (QLineEdit* field = FieldOf(Widget())) {
        field->setMaxLength(maxChars > 0 ? maxChars : kUnlimited);
    }
}

UINT CEdit::GetLimitText() const
{
    QLineEdit* field = FieldOf(Widget());
    return field != nullptr ? static_cast<UINT>(field->maxLength()) : 0;
}
