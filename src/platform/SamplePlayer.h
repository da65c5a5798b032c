#pragma once

#include <QString>

#include <functional>

namespace bruitel {

// Why a play gave no sound.
enum class PlayFailure {
    File,          // the file cannot be read, or holds no wave sound the player can play
    NoAudioOutput, // the system has no audio output
    Output,        // the audio output refused the sound or failed while playing it
};

// The sample player of the playback library (bruitel_playback, beside the executable), which
// holds all that needs Qt Multimedia. The program loads that library at the first play only, so
// a start-up that plays nothing does not load the multimedia libraries.
//
// The player reads the file, opens the audio output and plays on a thread of its own, so no
// file and no audio system can block the thread that calls it (the window's thread).
class SamplePlayer {
public:
    virtual ~SamplePlayer() = default;
    // Starts playing `file` (an absolute path) in place of any play under way, and returns at
    // once. When the play gives no sound, `failed` is called once, from the caller's event
    // loop, unless another Play or a Stop came first.
    virtual void Play(const QString& file, std::function<void(PlayFailure)> failed) = 0;
    // Silences the play under way; its failure, if any, is not reported any more.
    virtual void Stop() = 0;
};

// The playback library's file name without its system suffix, and the function it exports,
// which returns a new player (owned by the caller). The function's name changes with this
// interface, so that a library left from an older build is not loaded.
inline constexpr char PlaybackLibraryName[] = "bruitel_playback";
inline constexpr char MakeSamplePlayerSymbol[] = "bruitel_make_sample_player_2";
using MakeSamplePlayerFunction = SamplePlayer* (*)();

} // namespace bruitel
