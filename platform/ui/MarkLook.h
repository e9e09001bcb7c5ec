#pragma once

#include "platform/ui/UiApi.h"

#include <QColor>
#include <QPalette>
#include <QTextCharFormat>

// The contrast ratio of two colours as WCAG 2 defines it, from 1 to 21; an
// alpha is composed over the second colour first.
PLATFORM_UI_API double ContrastRatio(const QColor& text, const QColor& background);

// How the result view shows a mark, so that it never looks like the same
// letters sent by a server: in a muted colour, darkened or lightened towards
// the text colour until it reads at 4.5:1 (WCAG 2 AA) on the view's base, and
// with a dotted underline, which a selection's colours leave in place. The
// colours are those of an active view, whatever state the view is in while
// the text goes in: an empty view is disabled until a reply fills it.
PLATFORM_UI_API QTextCharFormat MarkFormat(const QPalette& palette);
