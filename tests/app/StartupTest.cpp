/*
 * Checks the main dialog as it stands right after opening, before a query is made. A table of rows
 * covers the state, text, focus and character limit of single controls, and plain tests cover the
 * window: its flags, its layout against the dialog template, its painting, its tab order and its
 * accessible names. The widgets are examined in the callback handed to Run, while results that
 * concern the run as a whole are examined after Run returns.
 */
#include "tests/app/AppFixture.h"

#include "platform/ui/Edit.h"
#include "platform/ui/FieldEdit.h"
#include "resources/ResourceIds.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>

namespace {

// Marks a row whose control has no check state to compare; -1 stays clear of 0 and 1, which mean
// unchecked and checked.
constexpr int kNoCheck = -1;
// Marks a row whose limit is not compared, which also skips the cast to FieldEdit.
constexpr int kNoLimit = -1;

struct ControlState {
    int id;
    bool enabled;
    int checked;
    const char* text;
    // True for IDC_QUERY alone; the other rows assert that their control does not hold the focus.
    bool focused;
    int limit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlState; failures then name the control instead of dumping the bytes of the struct.
void PrintTo(const ControlState& state, std::ostream* out) { *out << "control " << state.id; }

class StartupStateTest : public MainDialogTest, public testing::WithParamInterface<ControlState> {};

TEST_P(StartupStateTest, ControlIsInItsInitialState)
{
    const ControlState expected = GetParam();
    Run([&] {
        QWidget* widget = Control(m_dlg, expected.id);
        EXPECT_EQ(widget->isEnabled(), expected.enabled);
        EXPECT_EQ(Text(expected.id), CString(expected.text));
        if (expected.checked != kNoCheck) {
            // The cast is unchecked, so a row may give a check value only for an id whose widget
            // is a QAbstractButton.
            EXPECT_EQ(static_cast<QAbstractButton*>(widget)->isChecked(), expected.checked == 1);
        }
        // Comparing two truth values lets one line test both the row that must have the focus and
        // the rows that must not.
        EXPECT_EQ(m_dlg.Widget()->focusWidget() == widget, expected.focused);
        if (expected.limit != kNoLimit) {
            // Unchecked like the cast above: a limit belongs only in rows whose widget is a
            // FieldEdit.
            EXPECT_EQ(static_cast<FieldEdit*>(widget)->CharacterLimit(), expected.limit);
        }
    });
}

// With an empty query the group buttons, the server list and the result view start disabled. Texts
// are compared with their mnemonic marker, hence "&Exit".
INSTANTIATE_TEST_SUITE_P(AfterOpening, StartupStateTest,
                         testing::Values(ControlState{IDC_QUERY, true, kNoCheck, "", true, 64},
                                         ControlState{IDC_RAD_COM, false, 0, ".com", false, kNoLimit},
                                         ControlState{IDC_RAD_EDU, false, 0, ".edu", false, kNoLimit},
                                         ControlState{IDC_RAD_GOV, false, 0, ".gov", false, kNoLimit},
                                         ControlState{IDC_RAD_ORG, false, 0, ".org", false, kNoLimit},
                                         ControlState{IDC_RAD_NET, false, 0, ".net", false, kNoLimit},
                                         ControlState{IDC_RAD_MIL, false, 0, ".mil", false, kNoLimit},
                                         ControlState{IDC_RAD_AZ, false, 0, ".ac - .za", false, kNoLimit},
                                         ControlState{IDC_RAD_RDAP, false, 0, "RDAP", false, kNoLimit},
                                         ControlState{IDC_TIMEOUT, true, kNoCheck, "20", false, kNoLimit},
                                         ControlState{IDC_SERVER_LIST, false, kNoCheck, "", false, kNoLimit},
                                         ControlState{IDC_TOOLTIPS, true, 1, "&Tooltips", false, kNoLimit},
                                         ControlState{IDC_ABOUT, true, kNoCheck, "&About", false, kNoLimit},
                                         ControlState{IDC_EXIT, true, kNoCheck, "&Exit", false, kNoLimit},
                                         ControlState{IDC_RESULT, false, kNoCheck, "", false, kNoLimit},
                                         ControlState{IDC_SERVER_COUNT, true, kNoCheck, "", false, kNoLimit},
                                         ControlState{IDC_BYTES_RECEIVED, true, kNoCheck, "", false, kNoLimit}),
                         [](const testing::TestParamInfo<ControlState>& info) {
                             // GoogleTest needs unique names made of letters, digits or
                             // underscores, so the id serves where ".com" or an empty text could
                             // not. Two rows for one id would clash.
                             return std::to_string(info.param.id);
                         });

TEST_F(MainDialogTest, OpeningSetsTimeoutCaptionAndEventMask)
{
    Run([&] {
        EXPECT_EQ(m_dlg.m_nTimeout, 20u);
        // The same timeout in milliseconds: 20 * 1000 = 20000.
        EXPECT_EQ(m_dlg.m_nTimeoutMs, 20000);
        EXPECT_EQ(m_dlg.m_strBaseCaption, CString("Vantrel"));
        EXPECT_EQ(m_dlg.m_ctlResult.GetEventMask(), ENM_MOUSEEVENTS);
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 0);
        EXPECT_EQ(m_dlg.OnQueryIconMsg(), m_dlg.m_hIcon);
        EXPECT_FALSE(m_dlg.Widget()->windowIcon().isNull());
    });
    // Stands after Run so that it covers the whole run, not just the moment of the checks above.
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(MainDialogTest, WindowIsFixedSizeAndNotMaximisable)
{
    Run([&] {
        QWidget* window = m_dlg.Widget();
        // Qt holds a window at one size by giving it equal minimum and maximum sizes.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    });
}

// Every row sits where its dialog units put it, in the font's units.
TEST_F(MainDialogTest, TemplateRowsAreRealisedInDialogUnits)
{
    Run([&] {
        const QFontMetrics metrics(m_dlg.Widget()->font());
        // Horizontal dialog units are a quarter of the average letter width. All divisions but the
        // last are on integers, which rounds width / 52 to the nearest pixel: an advance of 390
        // gives 390 / 26 = 15, (15 + 1) / 2 = 8, and 8 / 4.0 = 2.0 pixels per unit.
        const double unitX =
            ((metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2) / 4.0;
        // A vertical unit is an eighth of the font height, so a height of 16 gives 2.0 pixels.
        const double unitY = metrics.height() / 8.0;
        const DialogTemplate& dialogTemplate = QueryDialogTemplate();
        // Widgets have whole-pixel sizes while the products can be fractions, so one pixel of
        // difference is allowed here and below.
        EXPECT_NEAR(m_dlg.Widget()->width(), dialogTemplate.cx * unitX, 1.0);
        EXPECT_NEAR(m_dlg.Widget()->height(), dialogTemplate.cy * unitY, 1.0);
        // Children and template rows are walked in step, so this also tests that the controls are
        // created in template order.
        CWnd* child = m_dlg.GetWindow(GW_CHILD);
        for (const DialogItemTemplate& row : dialogTemplate.items) {
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->GetDlgCtrlID(), row.id);
            const QRect geometry = child->Widget()->geometry();
            EXPECT_NEAR(geometry.x(), row.x * unitX, 1.0) << row.id;
            EXPECT_NEAR(geometry.y(), row.y * unitY, 1.0) << row.id;
            // A STATIC row whose low five style bits equal 3 is checked for its position only. The
            // class name is compared too, because these bits mean something else in other window
            // classes.
            if ((row.style & 0x1F) != 3 || std::string(row.windowClass) != "STATIC") {
                EXPECT_NEAR(geometry.width(), row.cx * unitX, 1.0) << row.id;
                EXPECT_NEAR(geometry.height(), row.cy * unitY, 1.0) << row.id;
            }
            child = child->GetWindow(GW_HWNDNEXT);
        }
        // After the last row no child may be left over.
        EXPECT_EQ(child, nullptr);
    });
}

// Minimised, the window shows icon 128 at ((width - 32 + 1) / 2, (height - 32 + 1) / 2)
// on its background: for 37 by 39 pixels that is (3, 4).
TEST_F(MainDialogTest, MinimisedWindowPaintsItsIconCentred)
{
    Run([&] {
        QWidget* window = m_dlg.Widget();
        // Replaces the equal minimum and maximum that hold the dialog at its template size. Width
        // and height differ, so the two offsets differ as well and swapped axes would fail.
        window->setFixedSize(37, 39);
        window->showMinimized();
        QImage painted(window->size(), QImage::Format_ARGB32);
        // DrawChildren is left out of the flags, so the child controls do not cover the icon and
        // background being compared.
        window->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // Both images use one pixel format, so their pixel values can be compared directly.
        const QImage icon = QImage(":/icons/icon128-32.png").convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(32, 32));
        const QPoint at(3, 4);
        const QRgb background = window->palette().window().color().rgba();
        int opaque = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const QPoint inIcon = QPoint(x, y) - at;
                // Outside the icon's square there must be plain background: (36, 38) maps to (33,
                // 34), beyond 32 by 32. Inside it only fully opaque pixels are compared, because a
                // translucent one is blended with the background and equals neither colour.
                if (!icon.rect().contains(inIcon)) {
                    EXPECT_EQ(painted.pixel(x, y), background) << x << "," << y;
                } else if (qAlpha(icon.pixel(inIcon)) == 255) {
                    ++opaque;
                    EXPECT_EQ(painted.pixel(x, y), icon.pixel(inIcon)) << x << "," << y;
                }
            }
        }
        // Without this an icon lacking opaque pixels would pass with nothing of it compared.
        EXPECT_GT(opaque, 0);
    });
}

// A titled frame's top line runs through its title, above the field it frames.
TEST_F(MainDialogTest, TitledFramesRunAboveTheFieldsTheyFrame)
{
    Run([&] {
        for (const auto& [frameId, fieldId] :
             {std::pair{IDC_QUERY_FRAME, IDC_QUERY}, std::pair{IDC_TIMEOUT_FRAME, IDC_TIMEOUT}}) {
            QWidget* frame = Control(m_dlg, frameId);
            QImage painted(frame->size(), QImage::Format_ARGB32);
            frame->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            const QRgb background = frame->palette().window().color().rgba();
            // Scans down a column near the right edge to the first pixel that is not background.
            // If the column is blank, line ends at the frame's height, which stands for its bottom
            // edge.
            const int column = painted.width() - 4;
            int line = 0;
            while (line < painted.height() && painted.pixel(column, line) == background) {
                ++line;
            }
            EXPECT_LT(frame->y() + line, Control(m_dlg, fieldId)->y()) << frameId;
        }
    });
}

TEST_F(MainDialogTest, TabVisitsTheEnabledTabStopsInTemplateOrder)
{
    Run([&] {
        std::vector<QWidget*> visited;
        QWidget* first = Control(m_dlg, IDC_QUERY);
        QWidget* widget = first;
        do {
            // The focus chain is a ring that also holds disabled widgets and ones Tab skips, so
            // these are filtered out while the walk goes on until it is back at the query field.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->window() == m_dlg.Widget()) {
                visited.push_back(widget);
            }
            widget = widget->nextInFocusChain();
        } while (widget != first);
        // The group buttons, server list and result view are absent because they are disabled at
        // opening.
        const std::vector<QWidget*> expected = {Control(m_dlg, IDC_QUERY), Control(m_dlg, IDC_TIMEOUT),
                                                Control(m_dlg, IDC_TOOLTIPS), Control(m_dlg, IDC_ABOUT),
                                                Control(m_dlg, IDC_EXIT)};
        EXPECT_EQ(visited, expected);
    });
}

TEST_F(MainDialogTest, EveryControlHasAnAccessibleNameAndTipTextsDescribeThem)
{
    Run([&] {
        EXPECT_EQ(Control(m_dlg, IDC_QUERY)->accessibleName(), "Query:");
        EXPECT_EQ(Control(m_dlg, IDC_TIMEOUT)->accessibleName(), "Timeout");
        EXPECT_EQ(Control(m_dlg, IDC_TOOLTIPS)->accessibleName(), "Tooltips");
        EXPECT_EQ(Control(m_dlg, IDC_QUERY)->accessibleDescription(), "Enter a domainname,username or mailbox");
        for (CWnd* child = m_dlg.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
            // Only a group box may go without a name. className gives the exact class, so a
            // subclass with its own meta-object would not be excused.
            const bool emptyFrame = child->Widget()->accessibleName().isEmpty() &&
                                    std::string(child->Widget()->metaObject()->className()) == "QGroupBox";
            EXPECT_TRUE(emptyFrame || !child->Widget()->accessibleName().isEmpty()) << child->GetDlgCtrlID();
        }
    });
}

}  // namespace
