#pragma once

// How long a wait may last before it handles paints. A person cannot see a
// repaint that shorter waits would make (one frame at 60 Hz), and skipping it
// keeps quick answers from a near server from paying for a whole window paint
// in the middle of the exchange; the window paints its final state afterwards
// all the same.
inline constexpr int kUnseenWaitMs = 15;
