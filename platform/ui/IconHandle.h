#pragma once

#include "platform/ui/WinTypes.h"

#include <QIcon>

// What an icon handle stands for: the icon with all its images.
struct HICON__ {
    QIcon icon;
};

inline QIcon IconOf(HICON handle) { return handle != nullptr ? handle->icon : QIcon(); }
