#pragma once

#include "platform/ui/Resources.h"

#include <QFont>
#include <QRect>

// Dialog units of a template's font: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    QRect MapRect(short x, short y, short cx, short cy) const;

private:
    int m_baseX;
    int m_baseY;
};

// The template's font, with its face mapped onto a sans font of this machine.
QFont DialogFont(const DialogTemplate& dialogTemplate);
