#pragma once

#include <QLineEdit>

// A single-line edit field. Whatever the user types, pastes or drops arrives
// up to its first line break only; a digits-only field takes no other typed
// character (a pasted text goes in as it is).
class FieldEdit : public QLineEdit {
public:
    FieldEdit(bool digitsOnly, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_digitsOnly;
};
