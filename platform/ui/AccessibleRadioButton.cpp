/*
 * Reports an AutoRadioButton to assistive technology as a radio button that is checkable and
 * either checked or not, and turns the toggle action into a click. The factory picks out these
 * buttons and returns null for other objects, which leaves them to Qt's remaining factories.
 */
#include "platform/ui/AccessibleRadioButton.h"

#include "platform/ui/AutoRadioButton.h"

#include <QAccessibleWidget>

namespace {

class AccessibleRadioButton : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(AutoRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (Button()->isEnabled()) {
            names << toggleAction();
        }
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        // A click, so that the dialog hears of it as of the pointer's.
        if (actionName == toggleAction()) {
            // click does nothing on a disabled button, so the enabled state needs no test here.
            Button()->click();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    AutoRadioButton* Button() const { return static_cast<AutoRadioButton*>(widget()); }
};

QAccessibleInterface* RadioButtonFactory(const QString&, QObject* object)
{
    // AutoRadioButton declares no Q_OBJECT, so qobject_cast cannot single it out.
    auto* button = dynamic_cast<AutoRadioButton*>(object);
    return button != nullptr ? new AccessibleRadioButton(button) : nullptr;
}

}  // namespace

void InstallAccessibleRadioButtons() { QAccessible::installFactory(RadioButtonFactory); }
