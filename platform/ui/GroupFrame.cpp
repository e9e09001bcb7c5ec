#include "platform/ui/GroupFrame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void GroupFrame::paintEvent(QPaintEvent*)
{
    m_look.Paint(this, isEnabled() ? 1 : 0, title(), [this](QPainter& painter) { PaintFrame(painter); });
}

void GroupFrame::PaintFrame(QPainter& painter) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString text = title();
    QRect line = rect();
    if (!text.isEmpty()) {
        line.setTop(metrics.height() / 2);
    }
    qDrawShadeRect(&painter, line, palette(), true, 1, 0);
    if (text.isEmpty()) {
        return;
    }
    // The title sits one character in from the left and hides the line behind it.
    const int gap = metrics.averageCharWidth() / 2;
    const QRect label(metrics.averageCharWidth(), 0, metrics.horizontalAdvance(text) + 2 * gap, metrics.height());
    painter.fillRect(label, palette().window());
    style()->drawItemText(&painter, label, Qt::AlignCenter, palette(), isEnabled(), text, QPalette::WindowText);
}
