#include "platform/ui/PushButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

PushButton::PushButton(const QString& text, QWidget* parent) : TextWidget(text, parent) {}

void PushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A look is known by the style state and the features (default, flat, menu) together.
    const quint64 shown = (quint64(option.features) << 32) | quint64(option.state);
    QPainter painter(this);
    m_look.Paint(painter, this, rect(), shown, option.text, [this, &option](QPainter& look) {
        style()->drawControl(QStyle::CE_PushButton, &option, &look, this);
    });
}
