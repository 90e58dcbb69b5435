#pragma once

#include "tools/bench/HomeVisit.h"

namespace bench
{
/// A new player who, from an idle home screen, opens every screen of the game once by touch and then plays the first
/// story quest again and again on auto battle, as a player grinding it would.
class GameTour : public HomeVisit
{
public:
    GameTour();

    /// Opens every menu from where the game opens it, leaves it by its own way back and returns home; the rank-up
    /// offer is brought up by a quest that passes rank 10. False, with the reason in `Problem`, when one fails.
    bool VisitEveryScreen();
    /// Plays the first quest of the story that many times, from its area's list through the results back to it.
    bool PlayQuests(int count);

    /// The battles played so far.
    int Battles = 0;

private:
    struct Menu;
    bool Visit(const Menu& menu);
    bool GoHome();
    bool VisitRankUpOffer();
    bool OpenFirstArea();
    bool PlayQuest();
    /// Taps one button that only leads on, and says whether there was one.
    bool PassOn();
    /// Leads on until the button has stood in reach, undisturbed, for that many frames.
    bool SettleOn(const std::string& label, int calmFrames);
    bool ShowsMenu(const std::string& piece) const;

    /// The first quest's caption, as its row in the area's list shows it.
    std::string _Quest;
};
} // namespace bench
