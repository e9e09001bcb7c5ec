/*
 * Passes limits to the attached FieldEdit. With another widget or none, LimitText does nothing and
 * GetLimitText returns 0.
 */
#include "platform/ui/Edit.h"

#include "platform/ui/FieldEdit.h"

namespace {

FieldEdit* FieldOf(QWidget* widget) { return dynamic_cast<FieldEdit*>(widget); }

}  // namespace

void CEdit::LimitText(int maxChars)
{
    if (FieldEdit* field = FieldOf(Widget())) {
        field->SetCharacterLimit(maxChars);
    }
}

UINT CEdit::GetLimitText() const
{
    FieldEdit* field = FieldOf(Widget());
    return field != nullptr ? static_cast<UINT>(field->CharacterLimit()) : 0;
}
