#include "tests/app/AppFixture.h"

#include "app/AboutDlg.h"
#include "resources/ResourceIds.h"
#include "tests/support/DialogRun.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

namespace {

// Closes the popup a request opened, whether the widget runs it in a loop of
// its own or leaves it open; true if there was one.
bool RequestOpensAPopup(QWidget& widget, QContextMenuEvent::Reason reason)
{
    bool opened = false;
    const auto closeOpenPopup = [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    };
    testsupport::WhenNextModalRuns(closeOpenPopup);
    const QPoint centre = widget.rect().center();
    QContextMenuEvent request(reason, centre, widget.mapToGlobal(centre));
    QCoreApplication::sendEvent(&widget, &request);
    closeOpenPopup();
    QCoreApplication::processEvents();
    return opened;
}

std::string Described(const QWidget& widget)
{
    return std::string(widget.metaObject()->className()) + " '" + widget.accessibleName().toStdString() + "' in " +
           widget.window()->windowTitle().toStdString();
}

// Every widget of the window, the window itself, its controls and their
// parts (scroll bars among them), asked for a menu with the mouse and with
// the menu key: only edit fields offer one, their standard edit menu.
void ExpectMenusOnlyInEditFields(QWidget& window)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const bool field = qobject_cast<QLineEdit*>(widget) != nullptr;
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            EXPECT_EQ(RequestOpensAPopup(*widget, reason), field)
                << Described(*widget) << (reason == QContextMenuEvent::Mouse ? ", mouse" : ", menu key");
        }
    }
}

TEST_F(MainDialogTest, OnlyTheEditFieldsOfferAMenuOfTheirOwn)
{
    Run([&] {
        // The longest list, so its scroll bar shows.
        SetText(IDC_QUERY, "example.org");
        QTest::mouseClick(Control(m_dlg, IDC_RAD_AZ), Qt::LeftButton);
        SetText(IDC_TIMEOUT, "20");
        ExpectMenusOnlyInEditFields(*m_dlg.Widget());
    });
}

TEST_F(MainDialogTest, TheAboutBoxOffersOnlyTheAccountFieldsMenu)
{
    CAboutDlg about;
    Run([&] { testsupport::RunModal(about, [&] { ExpectMenusOnlyInEditFields(*about.Widget()); }); });
}

TEST_F(MainDialogTest, AMessageBoxOffersNoMenu)
{
    uiseams::SetMessageBoxScript(nullptr);
    Run([&] {
        testsupport::WhenNextModalRuns([] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            ExpectMenusOnlyInEditFields(*box);
            box->close();
        });
        AfxMessageBox("Host not found.", MB_OK);
    });
}

}  // namespace
