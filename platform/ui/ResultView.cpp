#include "platform/ui/ResultView.h"

#include "platform/ui/RichEditCtrl.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>

#include <algorithm>

namespace {

WPARAM KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button)
{
    const bool down = type == QEvent::MouseButtonPress;
    const bool doubled = type == QEvent::MouseButtonDblClick;
    switch (button) {
    case Qt::LeftButton: return doubled ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return doubled ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return doubled ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

}  // namespace

ResultView::ResultView(CWnd* dialog, int id, QWidget* parent)
    : QPlainTextEdit(parent), m_dialog(dialog), m_id(id), m_sourceIndex{0}
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The dialog's menu is the view's only menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->installEventFilter(this);
}

void ResultView::SetBytes(const CString& bytes)
{
    // A UTF-8 reply cut off inside its last character is still UTF-8.
    const int cut = CutCharacterLength(bytes);
    const CString whole = bytes.Left(bytes.GetLength() - cut);
    m_encoding = EncodingOf(whole);
    if (m_encoding == TextEncoding::Utf8) {
        m_source = DecodeText(whole, m_encoding);
        m_cutCharacterStart = m_source.size();
        m_source += DecodeText(bytes.Mid(whole.GetLength()), TextEncoding::Latin1);
    } else {
        m_source = DecodeText(bytes, m_encoding);
        m_cutCharacterStart = m_source.size();
    }
    QString shown;
    shown.reserve(m_source.size());
    m_sourceIndex.clear();
    for (qsizetype i = 0; i < m_source.size(); ++i) {
        m_sourceIndex.push_back(i);
        if (m_source[i] == u'\r') {
            shown += u'\n';
            if (i + 1 < m_source.size() && m_source[i + 1] == u'\n') {
                ++i;
            }
        } else {
            shown += m_source[i];
        }
    }
    m_sourceIndex.push_back(m_source.size());
    setPlainText(shown);
}

CString ResultView::Bytes() const
{
    return SourceBytes(0, m_source.size());
}

CString ResultView::SelectedBytes() const
{
    const QTextCursor cursor = textCursor();
    const auto last = static_cast<qsizetype>(m_sourceIndex.size()) - 1;
    const qsizetype start = m_sourceIndex[std::min<qsizetype>(cursor.selectionStart(), last)];
    const qsizetype end = m_sourceIndex[std::min<qsizetype>(cursor.selectionEnd(), last)];
    return SourceBytes(start, end);
}

CString ResultView::SourceBytes(qsizetype start, qsizetype end) const
{
    const qsizetype cut = std::clamp(m_cutCharacterStart, start, end);
    return EncodeText(m_source.mid(start, cut - start), m_encoding) +
           EncodeText(m_source.mid(cut, end - cut), TextEncoding::Latin1);
}

bool ResultView::ReportMouseMessage(UINT message, WPARAM keys, const QPoint& position)
{
    if (!(m_eventMask & ENM_MOUSEEVENTS) || message == 0 || !isEnabled()) {
        return true;
    }
    const QPoint client = viewport()->mapTo(this, position);
    MSGFILTER filter{{m_dialog->GetDlgItem(m_id), static_cast<UINT>(m_id), EN_MSGFILTER},
                     message, keys, MAKELPARAM(client.x(), client.y())};
    LRESULT result = 0;
    m_dialog->OnNotifyMsg(static_cast<UINT>(m_id), &filter.nmhdr, &result);
    return result == 0;
}

bool ResultView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport()) {
        return QPlainTextEdit::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // Like the window system, a release no longer counts its own button as held.
        auto* mouse = static_cast<QMouseEvent*>(event);
        return !ReportMouseMessage(ButtonMessage(event->type(), mouse->button()),
                                   KeysOf(mouse->buttons(), mouse->modifiers()), mouse->position().toPoint());
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return !ReportMouseMessage(WM_MOUSEMOVE, KeysOf(mouse->buttons(), mouse->modifiers()),
                                   mouse->position().toPoint());
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return !ReportMouseMessage(WM_MOUSEWHEEL, KeysOf(wheel->buttons(), wheel->modifiers()),
                                   wheel->position().toPoint());
    }
    default:
        return QPlainTextEdit::eventFilter(watched, event);
    }
}
