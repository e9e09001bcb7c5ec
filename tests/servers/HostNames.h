#pragma once

#include "platform/core/CStringArray.h"

#include <string>
#include <vector>

// The host names of a list, copied out of the array in order.
inline std::vector<std::string> HostNames(const CStringArray& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list[i].Bytes());
    return names;
}

// The dot-separated labels of a host name, left to right; empty labels kept.
inline std::vector<std::string> Labels(const std::string& host)
{
    std::vector<std::string> labels(1);
    for (char c : host) {
        if (c == '.')
            labels.emplace_back();
        else
            labels.back() += c;
    }
    return labels;
}
