#include "platform/ui/MarkLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeastContrast = 4.5;
constexpr int kMixSteps = 16;

QColor Over(const QColor& top, const QColor& bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + bottom.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + bottom.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + bottom.blueF() * (1 - a)));
}

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c)
{
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share)
{
    const auto channel = [&](double a, double b) { return static_cast<float>(a + (b - a) * share); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}

// The placeholder colour, moved towards the text colour in small steps until
// it reads well enough on the background: as muted as the palette allows.
QColor ReadableMutedColour(const QPalette& palette, const QColor& background)
{
    const QColor muted = Over(palette.color(QPalette::Active, QPalette::PlaceholderText), background);
    const QColor text = Over(palette.color(QPalette::Active, QPalette::Text), background);
    for (int step = 0; step < kMixSteps; ++step) {
        const QColor candidate = Mix(muted, text, static_cast<double>(step) / kMixSteps);
        if (ContrastRatio(candidate, background) >= kLeastContrast) {
            return candidate;
        }
    }
    return text;
}

}  // namespace

double ContrastRatio(const QColor& text, const QColor& background)
{
    const double a = Luminance(Over(text, background));
    const double b = Luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QTextCharFormat MarkFormat(const QPalette& palette)
{
    QTextCharFormat format;
    format.setForeground(ReadableMutedColour(palette, palette.color(QPalette::Active, QPalette::Base)));
    format.setUnderlineStyle(QTextCharFormat::DotLine);
    // A mark is plain ASCII and needs no shaping: skipping it takes a line of
    // 1,400 marks among letters from 1.47 to 1.21 times a plain line's
    // showing, and 5,461 marks side by side from 0.53 to 0.38
    // (MarkedReplyShown).
    format.setFontStyleStrategy(QFont::PreferNoShaping);
    return format;
}
