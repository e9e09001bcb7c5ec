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
    QPainter painter(this);
    m_look.Paint(painter, this, rect(), static_cast<int>(option.state), option.text, [this, &option](QPainter& look) {
        style()->drawControl(QStyle::CE_PushButton, &option, &look, this);
    });
}
