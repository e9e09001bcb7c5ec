#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/WindowText.h"

#include <QLineEdit>

// A single-line edit field. Whatever the user types, pastes or drops arrives
// up to its first line break or NUL only, and only as many whole characters as the
// field's limit leaves room for; a digits-only field takes no other typed
// character (a pasted text goes in as it is).
class PLATFORM_UI_API FieldEdit : public TextWidget<QLineEdit> {
public:
    FieldEdit(bool digitsOnly, QWidget* parent);

    // The most characters (code points) the field holds.
    void SetCharacterLimit(int maxChars);
    int CharacterLimit() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_digitsOnly;
    int m_nCharacterLimit;
};
