#pragma once
// The modified mark follows the user's steps: once a step is over (a key or a mouse button let
// go, the wheel turned, something dropped, a command carried out), the document's mark is
// settled against what a save would write, so that a step that changed the problem shows the
// "*" in the title and Close asks, whichever path made the change. A modifier key let go alone
// ends no step, and a character typed into a field neither: they change no data.
//
//     ModifiedMarkFollower follower(doc);     // watches the application's input
//     { const CommandUnderWay command; ... }   // no settling in the middle of a command

#include <QObject>
#include <QTimer>

namespace app {

class CDravonetDoc;

class ModifiedMarkFollower final : public QObject {
public:
    explicit ModifiedMarkFollower(CDravonetDoc& doc);
    ~ModifiedMarkFollower() override;
    ModifiedMarkFollower(const ModifiedMarkFollower&) = delete;
    ModifiedMarkFollower& operator=(const ModifiedMarkFollower&) = delete;

    // Settles the mark now unless a step is still under way: a command, a file being opened, a
    // modal window or a menu up. Then it is settled once the step is over.
    void SettleWhenIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CDravonetDoc& doc_;
    QTimer timer_;
};

// Marks a command of the frame for its lifetime: the mark is settled after it, not in the middle
// of it (its windows and boxes included).
class CommandUnderWay {
public:
    CommandUnderWay() { ++depth_; }
    ~CommandUnderWay() { --depth_; }
    CommandUnderWay(const CommandUnderWay&) = delete;
    CommandUnderWay& operator=(const CommandUnderWay&) = delete;
    static bool Active() { return depth_ > 0; }

private:
    static int depth_;
};

}  // namespace app
