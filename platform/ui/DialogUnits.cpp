#include "platform/ui/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (letters / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::MapRect(short x, short y, short cx, short cy) const
{
    const int left = MulDiv(x, m_baseX, 4);
    const int top = MulDiv(y, m_baseY, 8);
    const int right = MulDiv(x + cx, m_baseX, 4);
    const int bottom = MulDiv(y + cy, m_baseY, 8);
    return QRect(left, top, right - left, bottom - top);
}

QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    // The faces the templates name are those of another desktop; these share their role. DejaVu Sans
    // comes first: every template text fits its row in that face's dialog units, and the build's
    // dependencies install it everywhere. The others are fallbacks with narrower rows for their text.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                                               QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromUtf8(dialogTemplate.fontFace));
    font.setPointSize(dialogTemplate.pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
