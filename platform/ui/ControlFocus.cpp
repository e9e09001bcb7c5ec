/*
 * Moves the focus to a widget; only a QLineEdit also gets selected text.
 */
#include "platform/ui/ControlFocus.h"

#include <QLineEdit>

void FocusControl(QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->selectAll();
    }
}
