#include "platform/ui/AutoRadioButton.h"

#include "platform/ui/AccessibleRadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

AutoRadioButton::AutoRadioButton(const QString& text, bool textLeft, QWidget* parent)
    : QRadioButton(parent), m_textLeft(textLeft)
{
    // Qt keeps the accessible interface of the first change it reports; the
    // text is set once this is an AutoRadioButton, so that it gets its own.
    InstallAccessibleRadioButtons();
    setText(text);
    setAutoExclusive(false);
}

void AutoRadioButton::nextCheckState()
{
    setChecked(true);
}

bool AutoRadioButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void AutoRadioButton::paintEvent(QPaintEvent* event)
{
    if (!m_textLeft) {
        QRadioButton::paintEvent(event);
        return;
    }
    // Mirrored placement only: the painter keeps left-to-right text.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.direction = Qt::RightToLeft;
    painter.drawControl(QStyle::CE_RadioButton, option);
}
