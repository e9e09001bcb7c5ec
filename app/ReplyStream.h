#pragma once

#include "platform/core/CString.h"

// A reply on its way into the result view: the text and how much of it the
// view has taken. The stream callback hands on the next part from the offset,
// so no part is copied twice, and empties the text once all of it went.
struct ReplyStream {
    CString* reply;
    int offset = 0;
};
