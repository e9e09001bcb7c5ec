#pragma once

#include "platform/ui/CachedLook.h"
#include "platform/ui/WindowText.h"

#include <QRadioButton>

// A radio button that starts a group of its own: a click always checks it and
// unchecks no other. With the text on the left, the indicator sits at the
// right edge and the text ends next to it. Assistive technology is told it is
// a radio button.
class AutoRadioButton : public TextWidget<QRadioButton> {
public:
    AutoRadioButton(const QString& text, bool textLeft, QWidget* parent);

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_textLeft;
    CachedLook m_look;
};
