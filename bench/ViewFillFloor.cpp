/*
 * Keeps one shown text view that callers fill and empty repeatedly, so that only the text change
 * is timed and not the window's creation.
 */
#include "bench/ViewFillFloor.h"

#include <QCoreApplication>

ViewFillFloor::ViewFillFloor(const QSize& size)
{
    m_view.setReadOnly(true);
    m_view.setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view.resize(size);
    m_view.show();
    // Handles the events of showing the window now, so they do not fall into the first Fill.
    QCoreApplication::processEvents();
}

void ViewFillFloor::Fill(const std::string& reply)
{
    QString text = QString::fromUtf8(reply.data(), static_cast<qsizetype>(reply.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_view.setPlainText(text);
}

void ViewFillFloor::Empty() { m_view.setPlainText(QString()); }

void ViewFillFloor::Clear()
{
    Empty();
    // Its repaint, due now, must not fall into the next thing timed.
    QCoreApplication::sendPostedEvents(&m_view);
}
