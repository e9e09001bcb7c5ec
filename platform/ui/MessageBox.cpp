/*
 * Shows the program's warning box or, while a script is set, has the script answer instead. Each
 * call first becomes one record, so a script sees the same text, caption and owner as the real box
 * would use.
 */
#include "platform/ui/MessageBox.h"

#include "platform/text/TextCodec.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiSeams.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QMessageBox>
#include <QWidget>

namespace {

uiseams::MessageBoxScript* g_script = nullptr;

int AnswerFromScript(const uiseams::MessageBoxRecord& record)
{
    // The record is stored and the callback run before the answers are read, so the callback can
    // still add the answer to this very box.
    g_script->shown.push_back(record);
    if (g_script->onShow) {
        g_script->onShow(record);
    }
    if (g_script->answers.empty()) {
        return IDOK;
    }
    const int answer = g_script->answers.front();
    g_script->answers.pop_front();
    return answer;
}

int ShowBox(const uiseams::MessageBoxRecord& record)
{
    QWidget* ownerWidget = record.owner != nullptr ? record.owner->Widget() : nullptr;
    QMessageBox box(QMessageBox::Warning, TextFromBytes(record.caption), TextFromBytes(record.text), QMessageBox::Ok,
                    ownerWidget);
    // Left to guess, Qt would render a text that looks like markup instead of showing its
    // characters as they stand.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}

}  // namespace

int AfxMessageBox(const CString& text, UINT)
{
    // Only plain OK boxes exist here, and their icon is always the exclamation mark.
    const uiseams::MessageBoxRecord record{text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION, AfxGetMainWnd()};
    return g_script != nullptr ? AnswerFromScript(record) : ShowBox(record);
}

int AfxMessageBox(UINT promptId, UINT type)
{
    CString text;
    AfxLoadString(promptId, text);
    return AfxMessageBox(text, type);
}

void uiseams::SetMessageBoxScript(MessageBoxScript* script) { g_script = script; }
