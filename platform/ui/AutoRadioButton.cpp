#include "platform/ui/AutoRadioButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

AutoRadioButton::AutoRadioButton(const QString& text, bool textLeft, QWidget* parent)
    : TextWidget(parent), m_textLeft(textLeft)
{
    // Qt keeps the accessible interface of the first change it reports; the
    // text is set once this is an AutoRadioButton, so that it gets its own
    // (InstallAccessibleRadioButtons).
    setText(text);
    setAutoExclusive(false);
}

void AutoRadioButton::nextCheckState() { setChecked(true); }

bool AutoRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void AutoRadioButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Mirrored placement only: the painter keeps left-to-right text.
    if (m_textLeft) {
        option.direction = Qt::RightToLeft;
    }
    QPainter painter(this);
    m_look.Paint(painter, this, rect(), quint64(option.state), option.text, [this, &option](QPainter& look) {
        style()->drawControl(QStyle::CE_RadioButton, &option, &look, this);
    });
}
