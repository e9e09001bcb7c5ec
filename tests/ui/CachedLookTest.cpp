/*
 * Grabs images of a radio button, a push button and a group box in a running modal dialog and
 * compares them across changes of state. The images are compared with others from the same run, or
 * with a rectangle drawn by the test, so no stored pictures are needed. The dialog comes from the
 * templates below, which must be registered as the resource module before it runs and are
 * unregistered afterwards.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WindowStyles.h"
#include "tests/support/DialogRun.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <qdrawutil.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kRadioId = 10;
constexpr int kButtonId = 11;
constexpr int kFrameId = 12;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DialogItemTemplate kItems[] = {
    {kRadioId, "BUTTON", ".com", kChild | BS_AUTORADIOBUTTON | BS_LEFTTEXT, 4, 4, 40, 10},
    {kButtonId, "BUTTON", "&About", kChild | BS_PUSHBUTTON, 4, 20, 40, 12},
    {kFrameId, "BUTTON", "Result", kChild | BS_GROUPBOX, 50, 4, 70, 40},
};
// The leading 1 is the template's id, the number that the dialogs below are constructed with.
constexpr DialogTemplate kTemplates[] = {
    {1, "Looks", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 130, 60, "MS Sans Serif", 8, kItems},
};
constexpr ResourceModule kModule{kTemplates, {}, {}, {}};

struct Control {
    const char* name;
    int id;
};

void PrintTo(const Control& c, std::ostream* out) { *out << c.name; }

// A group box has a title and is no QAbstractButton, so it is picked out first. The unchecked cast
// relies on every other control given here being a button.
void SetCaption(QWidget* widget, const QString& text)
{
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        frame->setTitle(text);
    } else {
        static_cast<QAbstractButton*>(widget)->setText(text);
    }
}

class CachedLookTest : public testing::TestWithParam<Control> {
protected:
    // The dialog member is constructed before the module is set, so the template has to be there
    // only by the time Run shows the dialog.
    CachedLookTest() : m_dialog(1) { AfxSetResourceModule(&kModule); }
    ~CachedLookTest() override { AfxSetResourceModule(nullptr); }

    // The control is looked up inside the callback, when the dialog is already running.
    void Run(const std::function<void(QWidget*)>& steps)
    {
        testsupport::RunModal(m_dialog, [&] { steps(m_dialog.GetDlgItem(GetParam().id)->Widget()); });
    }

    CDialog m_dialog;
};

// Each call renders the widget anew in its present state, and QImage compares by content, so two
// looks are equal only if their pixels are.
QImage Look(QWidget* control) { return control->grab().toImage(); }

// A control painted from pictures of its looks still shows every change, and
// each state again as it first looked.
TEST_P(CachedLookTest, ShowsEachStateAsDrawn)
{
    Run([](QWidget* control) {
        const QImage enabled = Look(control);
        control->setEnabled(false);
        const QImage disabled = Look(control);
        control->setEnabled(true);
        EXPECT_NE(disabled, enabled);
        EXPECT_EQ(Look(control), enabled);

        // The caption changes while the control is enabled, then the disabled look is checked too:
        // a picture of the old caption could be left over for that state alone.
        SetCaption(control, QStringLiteral("Other"));
        EXPECT_NE(Look(control), enabled);
        control->setEnabled(false);
        EXPECT_NE(Look(control), disabled);
        control->resize(control->width() + 10, control->height());
        // A grab is measured in device pixels: a control of 90 by 12 at a ratio of 2 gives 180 by
        // 24.
        EXPECT_EQ(Look(control).size(), control->size() * control->devicePixelRatio());
    });
}

// Runs steps in the looks dialog while it is shown, then ends it.
void InLooksDialog(const std::function<void(CDialog&)>& steps)
{
    AfxSetResourceModule(&kModule);
    CDialog dialog(1);
    testsupport::RunModal(dialog, [&] { steps(dialog); });
    AfxSetResourceModule(nullptr);
}

// A push button that becomes the default after it was painted shows the
// default look, and its plain look again once it is no longer the default.
TEST(PushButtonLookTest, ShowsBecomingTheDefault)
{
    InLooksDialog([](CDialog& dialog) {
        auto* button = static_cast<QPushButton*>(dialog.GetDlgItem(kButtonId)->Widget());
        const QImage plain = Look(button);
        // Caption, size and enabled state stay the same here, so a picture chosen by those alone
        // would still show the plain look.
        button->setDefault(true);
        EXPECT_NE(Look(button), plain);
        button->setDefault(false);
        EXPECT_EQ(Look(button), plain);
    });
}

// A frame without a title is the platform's sunken shade rectangle, pixel for pixel.
TEST(GroupFrameTest, DrawsTheShadeRectangle)
{
    InLooksDialog([](CDialog& dialog) {
        auto* frame = static_cast<QGroupBox*>(dialog.GetDlgItem(kFrameId)->Widget());
        frame->setTitle(QString());
        for (const QSize size : {QSize(70, 40), QSize(5, 5), QSize(4, 30)}) {
            frame->resize(size);
            // The size is read back from the frame, because resize() keeps to the widget's minimum
            // and maximum size.
            QImage expected(frame->size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(frame->palette().window().color());
            QPainter painter(&expected);
            // Sunken, with one-pixel lines and no middle line, each edge is a dark and a light
            // line, two pixels in all. At a width of 4 the left and right edges touch.
            qDrawShadeRect(&painter, frame->rect(), frame->palette(), true, 1, 0);
            painter.end();
            // Images of different formats do not compare equal, so the grab is brought to the
            // format of the expected image first.
            EXPECT_EQ(frame->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected)
                << size.width() << "x" << size.height();
        }
    });
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, CachedLookTest,
                         testing::Values(Control{"RadioButton", kRadioId}, Control{"PushButton", kButtonId},
                                         Control{"GroupFrame", kFrameId}),
                         [](const testing::TestParamInfo<Control>& info) { return std::string(info.param.name); });

}  // namespace
