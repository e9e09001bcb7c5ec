#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

// The far end of one connection, driven by a script read from fuzz input: it
// writes pieces of a known byte sequence, pauses, and ends by closing, by
// resetting the connection or by falling silent.
namespace fuzzpeer {

enum class Ending { Close, HalfClose, Reset, Silent };

struct Step {
    std::size_t bytes;  // written at once; 0 for a pause
    int pauseUs;
};

struct Script {
    int capacity;  // what the reader may take
    std::vector<Step> steps;
    Ending ending = Ending::Close;
};

// Byte 0 chooses the capacity (128 to 4096); each later byte is one step,
// its top three bits the kind and the rest its size. An ending ends the script.
Script ReadScript(const std::uint8_t* data, std::size_t size);

// The byte at this offset of everything the peer writes.
char PeerByte(std::size_t offset);

// A loopback listener and, for each connection, a thread that plays a script.
class ScriptedPeer {
public:
    ScriptedPeer();
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    std::uint16_t Port() const;
    // Accepts the next connection and plays the script on it once Start is
    // called, so the script meets a reader and not a connect in progress.
    void Play(const Script& script);
    void Start();
    // Waits until the script has ended; the bytes written in all. A silent
    // peer ends when the other side closes.
    std::size_t Finish();

private:
    void Run(const Script& script);

    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::size_t m_written = 0;
    std::promise<void> m_start;
    std::thread m_thread;
};

}  // namespace fuzzpeer
