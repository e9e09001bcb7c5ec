#pragma once

#include "platform/ui/CachedLook.h"
#include "platform/ui/WindowText.h"

#include <QPushButton>

// A push button of a dialog template, painted from a picture of its look in
// each state it shows.
class PushButton : public TextWidget<QPushButton> {
public:
    PushButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CachedLook m_look;
};
