#pragma once

#include "rdap/JsonTree.h"

#include <cstddef>
#include <functional>
#include <string>

// Work on an answer (its parse, its render) that a long answer would make
// the window wait for: on a worker while the window waits as for the
// network, or, for an answer of few bytes, at once on the calling thread,
// where it ends sooner than the worker would take it up.
void WorkOnAnswer(std::size_t answerBytes, const std::function<void()>& job);

// Lets go of an answer's text and parse tree: a long answer's on a worker,
// which frees them while the window shows the rendering, a short one here.
void ReleaseAnswer(std::string body, JsonParse answer);
