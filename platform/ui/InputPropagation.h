#pragma once

#include <QPointer>

class QEvent;
class QObject;

// An application-wide event filter sees one input event again each time Qt
// hands it on to a parent widget. This tells such a copy from new input, so
// that each input is looked at once.
class InputPropagation {
public:
    // The input last remembered, on its way up to a parent of its receiver.
    bool IsPropagation(const QObject* receiver, const QEvent* event) const;
    void Remember(QObject* receiver, const QEvent* event);

private:
    QPointer<QObject> m_lastReceiver;
    const QEvent* m_lastEvent = nullptr;
    int m_lastType = 0;
    unsigned long long m_lastTimestamp = 0;
};
