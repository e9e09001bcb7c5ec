#pragma once

#include "platform/ui/CachedLook.h"
#include "platform/ui/WindowText.h"

#include <QGroupBox>

// A group box as a dialog template draws it: an etched frame whose top line
// runs through the middle of the title, so that the frame takes no room of
// its own above the controls it surrounds. Its window text is the title.
class GroupFrame : public QGroupBox, public WindowTextWidget {
public:
    GroupFrame(const QString& title, QWidget* parent);

    CString WindowText() const override;
    void SetWindowText(const CString& text) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CachedLook m_look;
};
