#pragma once

#include "platform/ui/WinTypes.h"

class QPainter;

// What a painting context handle stands for: the painter of the window being painted.
struct HDC__ {
    QPainter* painter;
};
