#include "platform/ui/MarkLook.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Palettes are made once the application runs.
struct Look {
    const char* name;
    QPalette (*palette)();
};

void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

// A dark palette as desktops set one: light text on a dark base, the
// placeholder text more than half transparent.
QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    palette.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    palette.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    palette.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    QColor placeholder(0xfc, 0xfc, 0xfc);
    placeholder.setAlpha(96);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    palette.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    return palette;
}

class MarkLookTest : public testing::TestWithParam<Look> {};

// A mark reads at 4.5:1 at least on the view's base, and stays muted: it is
// not the colour of the text a server sent. The palette's own placeholder
// colour, which marks had, reads at less.
TEST_P(MarkLookTest, MarksReadAtLeastAtFourAndAHalfToOne)
{
    const QPalette palette = GetParam().palette();
    const QTextCharFormat mark = MarkFormat(palette);
    const QColor base = palette.color(QPalette::Base);
    EXPECT_FALSE(mark.hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_GE(ContrastRatio(mark.foreground().color(), base), 4.5);
    EXPECT_NE(mark.foreground().color(), palette.color(QPalette::Text));
    EXPECT_LT(ContrastRatio(palette.color(QPalette::PlaceholderText), base), 4.5);
}

INSTANTIATE_TEST_SUITE_P(Palettes, MarkLookTest,
                         testing::Values(Look{"Light", [] { return QApplication::style()->standardPalette(); }},
                                         Look{"Dark", DarkPalette}),
                         [](const testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

TEST(ContrastRatioTest, MeetsTheDefinitionsEnds)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::white), 1.0);
    // #767676 on white is the lightest grey that passes AA, at 4.54:1.
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    QColor halfBlack(Qt::black);
    halfBlack.setAlpha(128);
    EXPECT_NEAR(ContrastRatio(halfBlack, Qt::white), ContrastRatio(QColor(0x7f, 0x7f, 0x7f), Qt::white), 0.05);
}

}  // namespace
