/*
 * Maps the check state to the Qt button behind the window; any other widget reads as unchecked and
 * ignores SetCheck.
 */
#include "platform/ui/Button.h"

#include <QAbstractButton>

int CButton::GetCheck() const
{
    auto* button = dynamic_cast<QAbstractButton*>(Widget());
    return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (auto* button = dynamic_cast<QAbstractButton*>(Widget())) {
        button->setChecked(check == BST_CHECKED);
    }
}
