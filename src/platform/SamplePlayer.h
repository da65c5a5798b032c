#pragma once

#include <QString>

#include <functional>

namespace bruitel {

// The sample player of the playback library (bruitel_playback, beside the executable), which
// holds all that needs Qt Multimedia. The program loads that library at the first play only, so
// a start-up that plays nothing does not load the multimedia libraries.
class SamplePlayer {
public:
    virtual ~SamplePlayer() = default;
    // Starts playing `file` (an absolute path) in place of any play under way. False when the
    // file is known at once to be unplayable. `decodeFailed` is called, from the player's
    // signal, when decoding fails after the call has returned.
    virtual bool Play(const QString& file, std::function<void()> decodeFailed) = 0;
    virtual void Stop() = 0;
};

// The playback library's file name without its system suffix, and the function it exports,
// which returns a new player (owned by the caller).
inline constexpr char PlaybackLibraryName[] = "bruitel_playback";
inline constexpr char MakeSamplePlayerSymbol[] = "bruitel_make_sample_player";
using MakeSamplePlayerFunction = SamplePlayer* (*)();

} // namespace bruitel
