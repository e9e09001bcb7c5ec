#include "platform/ui/PushButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A button's other features (default, flat, menu) never change in a dialog.
    m_look.Paint(this, static_cast<int>(option.state), option.text, [this, &option](QPainter& painter) {
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    });
}
