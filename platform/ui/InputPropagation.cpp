/*
 * Recognises an input that Qt hands on to a parent by comparing it with the one Remember stored
 * last; IsPropagation changes nothing itself, so the caller has to remember each new input.
 */
#include "platform/ui/InputPropagation.h"

#include <QInputEvent>
#include <QObject>

namespace {

bool IsStrictAncestor(const QObject* ancestor, const QObject* object)
{
    for (const QObject* o = object != nullptr ? object->parent() : nullptr; o != nullptr; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// A copy handed on to a parent keeps the timestamp of the input it copies.
unsigned long long TimestampOf(const QEvent* event)
{
    auto* input = dynamic_cast<const QInputEvent*>(event);
    return input != nullptr ? input->timestamp() : 0;
}

}  // namespace

bool InputPropagation::IsPropagation(const QObject* receiver, const QEvent* event) const
{
    // A copy has another address, so an equal timestamp will do as well. A receiver destroyed
    // since then reads as null, which has no ancestors, and the answer is false.
    return event->type() == m_lastType && IsStrictAncestor(receiver, m_lastReceiver) &&
           (event == m_lastEvent || TimestampOf(event) == m_lastTimestamp);
}

void InputPropagation::Remember(QObject* receiver, const QEvent* event)
{
    m_lastReceiver = receiver;
    m_lastEvent = event;
    m_lastType = event->type();
    m_lastTimestamp = TimestampOf(event);
}
