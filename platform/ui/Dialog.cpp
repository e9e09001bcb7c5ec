/*
 * Runs a dialog from its template to its result. DoModal has CreateDialogWindow put the window,
 * controls and translator into one ModalState, calls OnInitDialog, waits in a local event loop,
 * then destroys that state and returns the stored result. Escape, close requests and an Enter that
 * presses no button go through OnCmdMsg to OnOK or OnCancel, which finish through EndDialog.
 * m_modal is null while there is no window, which is why EndDialog and the close handling test it
 * first.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/CloseRequests.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/ControlFocus.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/MessageTranslator.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <vector>

// Everything that lives for one run only. A new one is made for each window, so the result starts
// at -1 and both flags start cleared even when the same dialog object runs again.
struct CDialog::ModalState {
    std::unique_ptr<DialogWindow> window;
    std::vector<std::unique_ptr<CWnd>> controls;
    std::unique_ptr<MessageTranslator> translator;
    // Points at a local variable of DoModal, so it is set only while that loop runs.
    QEventLoop* loop = nullptr;
    int result = -1;
    // Kept apart from the loop because EndDialog may be called in OnInitDialog, before there is a
    // loop to exit.
    bool ended = false;
    bool closeDeferred = false;
};

namespace {

QWidget* FirstTabStop(const std::vector<std::unique_ptr<CWnd>>& controls)
{
    for (const auto& control : controls) {
        QWidget* widget = control->Widget();
        // Tests isHidden, not isVisible: the window is not shown yet when this runs, so no child
        // would count as visible.
        if (widget->focusPolicy() == Qt::StrongFocus && widget->isEnabled() && !widget->isHidden()) {
            return widget;
        }
    }
    return nullptr;
}

void ChainTabOrder(const std::vector<std::unique_ptr<CWnd>>& controls)
{
    QWidget* previous = nullptr;
    for (const auto& control : controls) {
        QWidget* widget = control->Widget();
        // Widgets that take no focus are passed over without breaking the chain: for a field, a
        // label and a button, the button is linked straight to the field.
        if (widget->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // For an available area of 1920 x 1080 at the origin, the centre is (959, 539), so a 400 x 300
    // window moves to (759, 389).
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

// Does nothing after a completed DoModal, which has already destroyed the window.
CDialog::~CDialog() { DestroyDialogWindow(); }

BOOL CDialog::CreateDialogWindow()
{
    const DialogTemplate* dialogTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (dialogTemplate == nullptr) {
        return FALSE;
    }
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    // A dialog that is itself the application's main window must not become its own owner, so it
    // gets none.
    QWidget* ownerWidget = owner != nullptr && owner != this ? owner->Widget() : nullptr;

    InstallCloseRequestFilter();
    m_modal = std::make_unique<ModalState>();
    m_modal->window = std::make_unique<DialogWindow>(
        this, [this] { RequestClose(); }, dialogTemplate->style, ownerWidget);
    DialogWindow* window = m_modal->window.get();
    const QFont font = DialogFont(*dialogTemplate);
    window->setFont(font);
    // Uses the same font as the window, so that the window and its controls are scaled alike.
    const DialogUnits units(font);
    window->setFixedSize(units.MapRect(0, 0, dialogTemplate->cx, dialogTemplate->cy).size());
    window->setWindowTitle(QString::fromUtf8(dialogTemplate->caption));
    if (ownerWidget != nullptr) {
        window->setWindowModality(Qt::ApplicationModal);
    }
    Attach(window, 0, nullptr);

    for (const DialogItemTemplate& item : dialogTemplate->items) {
        auto control = std::make_unique<CWnd>();
        control->Attach(CreateControl(item, this, window, units), item.id, this);
        AddChild(control.get());
        m_modal->controls.push_back(std::move(control));
    }
    // Frames sit behind what they frame.
    for (const auto& control : m_modal->controls) {
        if (control->Widget()->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            control->Widget()->lower();
        }
    }
    ChainTabOrder(m_modal->controls);
    m_modal->translator = std::make_unique<MessageTranslator>(this, window);
    return TRUE;
}

void CDialog::DestroyDialogWindow()
{
    if (m_modal == nullptr) {
        return;
    }
    CWinApp* app = AfxGetApp();
    // The application must not keep a main window pointer to a dialog whose window is gone.
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
    // The translator and the attachment both refer to the window, so they are released before it
    // is deleted. The control objects go last, with the state itself.
    m_modal->translator.reset();
    Detach();
    m_modal->window.reset();
    m_modal.reset();
}

int CDialog::DoModal()
{
    if (!CreateDialogWindow()) {
        return -1;
    }
    if (OnInitDialog()) {
        if (QWidget* first = FirstTabStop(m_modal->controls)) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
    // If OnInitDialog has already ended the dialog, the window is never shown and no loop starts,
    // as nothing would be left to exit it.
    if (!m_modal->ended) {
        CentreOnScreen(m_modal->window.get());
        m_modal->window->show();
        QEventLoop loop;
        m_modal->loop = &loop;
        loop.exec();
        m_modal->loop = nullptr;
    }
    // Copied out first, because DestroyDialogWindow frees the state that holds it.
    const int result = m_modal->result;
    DestroyDialogWindow();
    return result;
}

// Only records the result, hides the window and asks the loop to stop. The window and controls
// stay alive until DoModal resumes, so a handler can still use them after this call. A second call
// before then replaces the result.
void CDialog::EndDialog(int result)
{
    if (m_modal == nullptr) {
        return;
    }
    m_modal->result = result;
    m_modal->ended = true;
    m_modal->window->hide();
    if (m_modal->loop != nullptr) {
        m_modal->loop->exit();
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control != nullptr && control->Widget() != nullptr) {
        FocusControl(control->Widget());
    }
}

CWnd* CDialog::GetFocusControl() const
{
    QWidget* focus = Widget() != nullptr ? Widget()->focusWidget() : nullptr;
    return focus != nullptr ? ChildContaining(focus) : nullptr;
}

void CDialog::RequestClose()
{
    if (m_modal == nullptr || m_modal->ended) {
        return;
    }
    // Closing now would end the dialog in the middle of a running handler. Several requests in
    // that time set the same flag and lead to a single cancel.
    if (IsInHandler()) {
        m_modal->closeDeferred = true;
        return;
    }
    OnCmdMsg(IDCANCEL, 0);
}

void CDialog::OnOutermostHandlerDone()
{
    if (m_modal == nullptr || !m_modal->closeDeferred || m_modal->ended) {
        return;
    }
    // Cleared before the command is sent, since its handler may bring control back here when it
    // returns and would otherwise cancel again.
    m_modal->closeDeferred = false;
    OnCmdMsg(IDCANCEL, 0);
}

BOOL CDialog::PreTranslateMessage(UIMSG* message)
{
    if (message->message != WM_KEYDOWN) {
        return FALSE;
    }
    if (message->wParam == VK_RETURN) {
        // Keys go to the control with the focus: that is the window the message is for.
        QWidget* target = message->hwnd != nullptr ? message->hwnd->Widget() : nullptr;
        auto* button = dynamic_cast<QPushButton*>(target);
        // A disabled button, another kind of control or no target at all makes Enter the OK
        // command. The key counts as handled in either case.
        if (button != nullptr && button->isEnabled()) {
            button->click();
        } else {
            OnCmdMsg(IDOK, 0);
        }
        return TRUE;
    }
    if (message->wParam == VK_ESCAPE) {
        OnCmdMsg(IDCANCEL, 0);
        return TRUE;
    }
    return FALSE;
}

void CDialog::OnOK()
{
    // After a failed exchange the dialog stays open, with the focus where Fail put it.
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
