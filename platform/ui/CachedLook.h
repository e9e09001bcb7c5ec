#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QStyle;
class QWidget;

// A control's looks, each drawn once and then copied: a query session
// disables and enables its controls every time, and redrawing their text and
// curves costs more than copying pixels. That buys 11 to 18 % of the window's
// repaint after a session (query_bench DialogSession/0, repaint_us: 524
// against 638 us on one processor, 552 against 660 on two, 712 against 804 on
// all 15); a quick session itself paints nothing. A look covers one area of
// the widget and is known by that area's size, the widget's palette, font,
// style and window activity, and by the state its owner names (the style
// state, the text). draw paints in the widget's own coordinates.
class CachedLook {
public:
    void Paint(QPainter& onto, const QWidget* widget, const QRect& area, quint64 state, const QString& text,
               const std::function<void(QPainter&)>& draw);

private:
    struct Look {
        QSize size;
        qreal ratio;
        qint64 palette;
        QFont font;
        const QStyle* style;
        bool active;
        quint64 state;
        QString text;
        QPixmap picture;

        // Whether this look's picture is the one drawing wanted would give:
        // the same area size, scale, palette, font, style, window activity,
        // state and text.
        bool DrawsAs(const Look& wanted) const;
    };

    // Draws a look not drawn before and keeps it, first among the looks.
    std::vector<Look>::const_iterator Remember(Look wanted, const QRect& area,
                                               const std::function<void(QPainter&)>& draw);
    static Look Wanted(const QWidget* widget, const QRect& area, quint64 state, const QString& text);
    std::vector<Look>::const_iterator Find(const Look& wanted) const;

    // Enough for every state a control goes through in use, so that
    // disabling and enabling never redraws.
    static constexpr size_t kLooks = 4;
    std::vector<Look> m_looks;
};
