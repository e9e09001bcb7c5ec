#pragma once

#include <QLabel>

// A static text that shows a value captioned by another text of the dialog.
// Assistive technology reads the caption and the value together
// ("Bytes received: 3168"), or the caption alone while the field is empty,
// and hears of every change.
class ValueLabel : public QLabel {
public:
    ValueLabel(const QString& caption, QWidget* parent);

    void SetValue(const QString& value);

private:
    QString m_caption;
};
