#pragma once

#include <QString>

class QWidget;

// The text a widget shows as its window text: a window's caption, a button's
// or label's text, a field's content.
QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);
