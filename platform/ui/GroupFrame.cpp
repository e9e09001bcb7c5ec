#include "platform/ui/GroupFrame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

// The sunken one-pixel shade rectangle of qDrawShadeRect, its lines filled as
// solid spans, which cost a fraction of stroking them. Other scales keep
// qDrawShadeRect's own rounding.
void DrawEtchedFrame(QPainter& painter, const QRect& frame, const QPalette& palette)
{
    const int w = frame.width();
    const int h = frame.height();
    // Below five pixels a side, the lines of the light half run backwards.
    if (painter.device()->devicePixelRatio() != 1 || w < 5 || h < 5) {
        qDrawShadeRect(&painter, frame, palette, true, 1, 0);
        return;
    }
    const int x = frame.left();
    const int y = frame.top();
    const QColor dark = palette.dark().color();
    const QColor light = palette.light().color();
    painter.fillRect(x, y, w - 1, 1, dark);
    painter.fillRect(x, y + h - 2, w - 1, 1, dark);
    painter.fillRect(x, y, 1, h - 1, dark);
    painter.fillRect(x + w - 2, y, 1, h - 1, dark);
    painter.fillRect(x + 1, y + 1, w - 3, 1, light);
    painter.fillRect(x + 1, y + 2, 1, h - 4, light);
    painter.fillRect(x, y + h - 1, w, 1, light);
    painter.fillRect(x + w - 1, y, 1, h - 1, light);
}

}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

CString GroupFrame::WindowText() const { return BytesOfShownText(title()); }

void GroupFrame::SetWindowText(const CString& text) { setTitle(ShownTextOfBytes(text)); }

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QString text = title();
    QRect line = rect();
    if (!text.isEmpty()) {
        line.setTop(metrics.height() / 2);
    }
    DrawEtchedFrame(painter, line, palette());
    if (text.isEmpty()) {
        return;
    }
    // The title sits one character in from the left and hides the line behind it.
    const int gap = metrics.averageCharWidth() / 2;
    const QRect label(metrics.averageCharWidth(), 0, metrics.horizontalAdvance(text) + 2 * gap, metrics.height());
    m_look.Paint(painter, this, label, isEnabled() ? 1 : 0, text, [this, &label, &text](QPainter& look) {
        look.fillRect(label, palette().window());
        style()->drawItemText(&look, label, Qt::AlignCenter, palette(), isEnabled(), text, QPalette::WindowText);
    });
}
