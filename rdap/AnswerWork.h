#pragma once

#include <cstddef>
#include <functional>

// Work on an answer (its parse, its render) that a long answer would make
// the window wait for: on a worker while the window waits as for the
// network, or, for an answer of few bytes, at once on the calling thread,
// where it ends sooner than the worker would take it up.
void WorkOnAnswer(std::size_t answerBytes, const std::function<void()>& job);
