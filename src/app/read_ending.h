#pragma once
// An open under way when the program is ended by a signal: it must not be left half done, since
// the half-read file is no problem to write to a recovery file. The read is stopped at its next
// line, the setting up of its data at its next step or at its end (the problem open before
// comes back), and the boxes and file dialogs the open shows are closed as by Escape, so that a
// question nobody answers does not hold the ending up.
//
//     OpenUnderWay open;                 // for the whole open, its boxes included
//     if (StopReadForEnding()) { /* wait a little, then ask again */ }

namespace app {

// Marks the open of a problem file for its lifetime, from the read to its last box.
class OpenUnderWay {
public:
    OpenUnderWay() { ++depth_; }
    ~OpenUnderWay() { --depth_; }
    OpenUnderWay(const OpenUnderWay&) = delete;
    OpenUnderWay& operator=(const OpenUnderWay&) = delete;
    static bool Active() { return depth_ > 0; }

private:
    static int depth_;
};

// True while a file is being opened (the ending must wait); the read and the setting up under
// way have been asked to stop and every box up is closed.
bool StopReadForEnding();

// True while a file is being opened: its read, the setting up of its data or a box it shows.
bool ReadUnderWay();

}  // namespace app
