#include "platform/ui/WindowText.h"

#include "platform/ui/ValueLabel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QString WidgetText(const QWidget* widget)
{
    if (widget->isWindow())
        return widget->windowTitle();
    if (auto* button = dynamic_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* frame = dynamic_cast<const QGroupBox*>(widget))
        return frame->title();
    if (auto* label = dynamic_cast<const QLabel*>(widget))
        return label->text();
    if (auto* field = dynamic_cast<const QLineEdit*>(widget))
        return field->text();
    return QString();
}

void SetWidgetText(QWidget* widget, const QString& text)
{
    if (widget->isWindow()) {
        widget->setWindowTitle(text);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* frame = dynamic_cast<QGroupBox*>(widget)) {
        frame->setTitle(text);
    } else if (auto* field = dynamic_cast<ValueLabel*>(widget)) {
        field->SetValue(text);
    } else if (auto* label = dynamic_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* field = dynamic_cast<QLineEdit*>(widget)) {
        field->setText(text);
    }
}
