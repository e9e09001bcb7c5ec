/*
 * One QPainter, opened on the window's widget for the object's lifetime, serves both DrawIcon and
 * the device context.
 */
#include "platform/ui/PaintDC.h"

#include "platform/ui/IconHandle.h"
#include "platform/ui/Wnd.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int kStandardIconSize = 32;

}  // namespace

// m_context borrows the painter, so m_painter has to stay declared before it.
CPaintDC::CPaintDC(CWnd* window) : m_painter(std::make_unique<QPainter>(window->Widget())), m_context{m_painter.get()}
{
}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon)
{
    if (icon == nullptr) {
        return FALSE;
    }
    IconOf(icon).paint(m_painter.get(), x, y, kStandardIconSize, kStandardIconSize);
    return TRUE;
}

// The handle points into this object and ends with it.
HDC CPaintDC::GetSafeHdc() { return &m_context; }

int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? kStandardIconSize : 0; }
