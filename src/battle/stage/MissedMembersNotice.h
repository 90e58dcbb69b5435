#pragma once

#include <vector>

/// Tells the player, one after another, of the members who never reached a shared battle. A notice comes up at once,
/// over the loading panel if it still stands, and stays until the arena has been in sight for a while, so that a
/// player who looks up only when the battle shows still reads it.
class MissedMembersNotice
{
public:
    /// Starts telling of these player numbers (1 for 1P).
    void Tell(const std::vector<int>& numbers);
    /// Steps the notices by a frame of this many seconds; a notice's time runs only while the arena is in sight.
    void Move(float seconds, bool isArenaInSight);
    /// Whether a notice is on show or still to come.
    bool IsBusy() const { return !_Numbers.empty(); }
    /// Takes a notice on show down and forgets the rest, as the battle ends.
    void Stop();

private:
    static constexpr float InSightSeconds = 2;

    std::vector<int> _Numbers;
    float _Left = 0;
    bool _IsShown = false;
};
