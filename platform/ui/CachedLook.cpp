#include "platform/ui/CachedLook.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

bool CachedLook::Look::Shows(const Look& other) const
{
    return size == other.size && ratio == other.ratio && palette == other.palette && style == other.style &&
           active == other.active && state == other.state && text == other.text && font == other.font;
}

void CachedLook::Paint(QPainter& onto, const QWidget* widget, const QRect& area, int state, const QString& text,
                       const std::function<void(QPainter&)>& draw)
{
    Look wanted{area.size(),     widget->devicePixelRatioF(), widget->palette().cacheKey(), widget->font(),
                widget->style(), widget->isActiveWindow(),    state,                        text,
                QPixmap()};
    auto found = std::find_if(m_looks.begin(), m_looks.end(), [&wanted](const Look& look) { return look.Shows(wanted); });
    if (found == m_looks.end()) {
        wanted.picture = QPixmap(wanted.size * wanted.ratio);
        wanted.picture.setDevicePixelRatio(wanted.ratio);
        wanted.picture.fill(Qt::transparent);
        QPainter painter(&wanted.picture);
        painter.setFont(wanted.font);
        painter.translate(-area.topLeft());
        draw(painter);
        painter.end();
        if (m_looks.size() == kLooks) {
            m_looks.pop_back();
        }
        found = m_looks.insert(m_looks.begin(), std::move(wanted));
    }
    onto.drawPixmap(area.topLeft(), found->picture);
}
