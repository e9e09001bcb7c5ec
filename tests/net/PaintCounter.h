#pragma once

#include <QWidget>

// A window that counts its paints, to see whether a wait lets windows repaint.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};
