/*
 * Turns one item of a dialog template into a Qt widget at its place in the dialog's window. The
 * item's window class picks a creator, which translates the style bits peculiar to that kind and,
 * for buttons, edit fields and list boxes, connects the Qt signal to the dialog's OnCmdMsg under
 * the item's id. What the kinds share follows afterwards in CreateControl: focus, enabled state,
 * visibility, accessible name and menu policy.
 */
#include "platform/ui/ControlFactory.h"

#include "platform/ui/AccessibleListBox.h"
#include "platform/ui/AccessibleRadioButton.h"
#include "platform/ui/AutoRadioButton.h"
#include "platform/ui/FieldEdit.h"
#include "platform/ui/GroupFrame.h"
#include "platform/ui/IconHandle.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ResultView.h"
#include "platform/ui/ValueLabel.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowText.h"
#include "platform/ui/Wnd.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstring>

namespace {

QString CaptionOf(const DialogItemTemplate& item) { return QString::fromUtf8(item.text != nullptr ? item.text : ""); }

QString WithoutMnemonic(QString text)
{
    // Double ampersands are parked as character 1 while single ones are removed, then return as
    // one: "Save && &Quit" becomes "Save & Quit".
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

void NotifyCommand(CWnd* dialog, int id, UINT code) { dialog->OnCmdMsg(static_cast<UINT>(id), code); }

// Static texts and frames leave pointer input to the dialog, as on the desktop they come from.
void MakePassive(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
}

QWidget* CreateButton(const DialogItemTemplate& item, CWnd* dialog, QWidget* window)
{
    const QString caption = CaptionOf(item);
    QAbstractButton* button = nullptr;
    // The type is one number within the mask, not a set of flags, so it is compared as a whole;
    // types not named here become push buttons.
    switch (item.style & BS_TYPEMASK) {
    case BS_GROUPBOX: {
        // Returns before the connection below, so a frame sends no click command.
        auto* frame = new GroupFrame(caption, window);
        MakePassive(frame);
        return frame;
    }
    case BS_AUTOCHECKBOX: button = new TextWidget<QCheckBox>(caption, window); break;
    case BS_AUTORADIOBUTTON:
        // Has to precede the constructor, whose setText may already make Qt create and keep an
        // interface for the button.
        InstallAccessibleRadioButtons();
        button = new AutoRadioButton(caption, (item.style & BS_LEFTTEXT) != 0, window);
        break;
    default: {
        auto* push = new PushButton(caption, window);
        // Qt turns this on for push buttons inside a QDialog, where Enter would then press the one
        // that has the focus.
        push->setAutoDefault(false);
        button = push;
        break;
    }
    }
    const int id = item.id;
    // The button as context ends the connection with the button. The dialog is held as a plain
    // pointer, so it must stay alive as long as its button can be clicked.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [dialog, id] { NotifyCommand(dialog, id, BN_CLICKED); });
    return button;
}

QWidget* CreateEdit(const DialogItemTemplate& item, CWnd* dialog, QWidget* window)
{
    auto* field = new FieldEdit((item.style & ES_NUMBER) != 0, window);
    field->setFrame((item.style & WS_BORDER) != 0);
    field->setReadOnly((item.style & ES_READONLY) != 0);
    if (item.style & ES_CENTER) {
        field->setAlignment(Qt::AlignCenter);
    }
    const int id = item.id;
    // textChanged also fires when the program sets the text, unlike textEdited, so the dialog gets
    // EN_CHANGE for its own changes too.
    QObject::connect(field, &QLineEdit::textChanged, field, [dialog, id] { NotifyCommand(dialog, id, EN_CHANGE); });
    return field;
}

QWidget* CreateListBox(const DialogItemTemplate& item, CWnd* dialog, QWidget* window)
{
    InstallAccessibleListBoxes();
    auto* list = new QListWidget(window);
    list->setSortingEnabled((item.style & LBS_SORT) != 0);
    // The view measures one item and takes its size for the others, so items of differing height
    // would not fit.
    list->setUniformItemSizes(true);
    if (!(item.style & WS_BORDER)) {
        list->setFrameShape(QFrame::NoFrame);
    }
    // The style bit permits a scroll bar rather than forcing one: it appears when the content
    // overflows, and without the bit it stays hidden.
    list->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (item.style & LBS_NOTIFY) {
        const int id = item.id;
        // The accessible activate action emits this same signal, so it too reaches the dialog as
        // LBN_DBLCLK. Without LBS_NOTIFY neither does.
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [dialog, id] { NotifyCommand(dialog, id, LBN_DBLCLK); });
    }
    return list;
}

QWidget* CreateRichEdit(const DialogItemTemplate& item, CWnd* dialog, QWidget* window)
{
    // No signal is connected here: the view itself is given the dialog and the id.
    auto* view = new ResultView(dialog, item.id, window);
    if (!(item.style & WS_BORDER)) {
        view->setFrameShape(QFrame::NoFrame);
    }
    view->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    return view;
}

bool IsIconStatic(const DialogItemTemplate& item)
{
    return std::strcmp(item.windowClass, "STATIC") == 0 && (item.style & SS_TYPEMASK) == SS_ICON;
}

TextWidget<QLabel>* CreateLabel(const DialogItemTemplate& item, QWidget* window)
{
    // An accessible name on a text item marks it as a captioned value; an icon keeps the plain
    // label, and its name is set in ApplyWindowStyle.
    const bool captioned = (item.style & SS_TYPEMASK) != SS_ICON && item.accessibleName != nullptr;
    return captioned ? new ValueLabel(QString::fromUtf8(item.accessibleName), window) : new TextWidget<QLabel>(window);
}

QWidget* CreateStatic(const DialogItemTemplate& item, QWidget* window)
{
    TextWidget<QLabel>* label = CreateLabel(item, window);
    MakePassive(label);
    const DWORD kind = item.style & SS_TYPEMASK;
    if (kind == SS_ICON) {
        // An icon item carries its resource number as decimal text: "128" loads icon 128, and text
        // that is no number counts as 0.
        const QIcon icon = IconOf(AfxLoadIcon(static_cast<UINT>(QString::fromUtf8(item.text).toUInt())));
        label->setPixmap(icon.pixmap(32, 32));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    // Keeps Qt from guessing the format, so text with angle brackets is shown as it stands and not
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->SetWindowText(CString(item.text != nullptr ? item.text : ""));
    const Qt::Alignment horizontal = kind == SS_CENTER  ? Qt::AlignHCenter
                                     : kind == SS_RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    // A text one line tall shows that line, cut at the edge, rather than wrapping out of sight.
    constexpr short kTwoLines = 16;
    // Heights are in template units: an item 8 high is one line, centred vertically and unwrapped,
    // while one 16 or 24 high wraps from the top unless SS_CENTERIMAGE is set.
    const bool singleLine = (item.style & SS_CENTERIMAGE) != 0 || item.cy < kTwoLines;
    label->setAlignment(horizontal | (singleLine ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(!singleLine);
    return label;
}

QWidget* CreateWidget(const DialogItemTemplate& item, CWnd* dialog, QWidget* window)
{
    if (std::strcmp(item.windowClass, "BUTTON") == 0)
        return CreateButton(item, dialog, window);
    if (std::strcmp(item.windowClass, "EDIT") == 0)
        return CreateEdit(item, dialog, window);
    if (std::strcmp(item.windowClass, "LISTBOX") == 0)
        return CreateListBox(item, dialog, window);
    if (std::strcmp(item.windowClass, "RICHEDIT") == 0)
        return CreateRichEdit(item, dialog, window);
    // Class names match exactly, case included; any other class becomes a static.
    return CreateStatic(item, window);
}

// The dialog's own menus are the only menus: no control and no part of one
// (a scroll bar, a viewport) offers the toolkit's, except the edit fields,
// which keep their standard edit menu.
void PreventToolkitMenus(QWidget* control)
{
    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        return;
    }
    control->setContextMenuPolicy(Qt::PreventContextMenu);
    // Children do not inherit the policy, so each part is set by itself; parts created after this
    // call are not covered.
    for (QWidget* part : control->findChildren<QWidget*>()) {
        part->setContextMenuPolicy(Qt::PreventContextMenu);
    }
}

void ApplyWindowStyle(QWidget* widget, const DialogItemTemplate& item)
{
    // NoFocus marks a passive control and must survive. The others take focus by click, and by Tab
    // as well when WS_TABSTOP is set.
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    widget->setEnabled(!(item.style & WS_DISABLED));
    // An explicitly hidden child stays hidden when its window is shown later, while a visible one
    // appears with it.
    widget->setVisible((item.style & WS_VISIBLE) != 0);
    // A value field names itself after its caption and its value.
    if (widget->accessibleName().isEmpty()) {
        // The template's name takes precedence; the caption stands in without its mnemonic
        // ampersands, which are no part of the spoken name.
        widget->setAccessibleName(item.accessibleName != nullptr ? QString::fromUtf8(item.accessibleName)
                                                                 : WithoutMnemonic(CaptionOf(item)));
    }
}

}  // namespace

// The order matters: the geometry is set before ApplyWindowStyle may show the widget, and the
// menus are dealt with once the control's parts exist.
QWidget* CreateControl(const DialogItemTemplate& item, CWnd* dialog, QWidget* window, const DialogUnits& units)
{
    const QRect area = units.MapRect(item.x, item.y, item.cx, item.cy);
    QWidget* widget = CreateWidget(item, dialog, window);
    widget->setGeometry(area);
    if (IsIconStatic(item)) {
        // An icon keeps its standard size; the row only says where it sits.
        widget->resize(area.size().expandedTo(QSize(32, 32)));
    }
    ApplyWindowStyle(widget, item);
    PreventToolkitMenus(widget);
    return widget;
}
