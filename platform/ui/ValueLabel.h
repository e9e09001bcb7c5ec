#pragma once

#include "platform/ui/WindowText.h"

#include <QLabel>

// A static text that shows a value captioned by another text of the dialog.
// Assistive technology reads the caption and the value together
// ("Bytes received: 3168"), or the caption alone while the field is empty,
// and hears of every change. Its window text is the value.
class ValueLabel : public TextWidget<QLabel> {
public:
    ValueLabel(const QString& caption, QWidget* parent);

    void SetWindowText(const CString& text) override;

private:
    QString m_caption;
};
