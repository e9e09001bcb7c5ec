/*
 * Paints a control from a few stored pixmaps. Paint gathers what the picture depends on into a
 * Look without a picture and searches the stored ones for its equal; on a miss, Remember runs the
 * draw callback into a new pixmap and stores it. Either way the pixmap is then copied to the
 * area's corner.
 */
#include "platform/ui/CachedLook.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

bool CachedLook::Look::DrawsAs(const Look& wanted) const
{
    return size == wanted.size && ratio == wanted.ratio && palette == wanted.palette && style == wanted.style &&
           active == wanted.active && state == wanted.state && text == wanted.text && font == wanted.font;
}

CachedLook::Look CachedLook::Wanted(const QWidget* widget, const QRect& area, quint64 state, const QString& text)
{
    return Look{area.size(),
                widget->devicePixelRatioF(),
                widget->palette().cacheKey(),
                widget->font(),
                widget->style(),
                widget->isActiveWindow(),
                state,
                text,
                QPixmap()};
}

std::vector<CachedLook::Look>::const_iterator CachedLook::Find(const Look& wanted) const
{
    return std::find_if(m_looks.begin(), m_looks.end(), [&wanted](const Look& look) { return look.DrawsAs(wanted); });
}

void CachedLook::Paint(QPainter& onto, const QWidget* widget, const QRect& area, quint64 state, const QString& text,
                       const std::function<void(QPainter&)>& draw)
{
    Look wanted = Wanted(widget, area, state, text);
    auto found = Find(wanted);
    if (found == m_looks.end()) {
        found = Remember(std::move(wanted), area, draw);
    }
    onto.drawPixmap(area.topLeft(), found->picture);
}

std::vector<CachedLook::Look>::const_iterator CachedLook::Remember(Look wanted, const QRect& area,
                                                                   const std::function<void(QPainter&)>& draw)
{
    // The size is in logical pixels: an area of 100 by 20 at ratio 2 needs a pixmap of 200 by 40.
    wanted.picture = QPixmap(wanted.size * wanted.ratio);
    wanted.picture.setDevicePixelRatio(wanted.ratio);
    wanted.picture.fill(Qt::transparent);
    QPainter painter(&wanted.picture);
    painter.setFont(wanted.font);
    // Moves the area's corner to the pixmap's origin, since the callback draws in widget
    // coordinates.
    painter.translate(-area.topLeft());
    draw(painter);
    // Ended before the move below, as a pixmap must not change hands while a painter is active on
    // it.
    painter.end();
    // New looks go in front, so the last is the one drawn longest ago; being found does not move a
    // look forward.
    if (m_looks.size() == kLooks) {
        m_looks.pop_back();
    }
    return m_looks.insert(m_looks.begin(), std::move(wanted));
}
