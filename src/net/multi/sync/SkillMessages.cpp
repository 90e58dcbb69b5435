/*
 * Maps three flow state names to trap states; the match is exact and case-sensitive.
 */
#include "net/multi/sync/SkillMessages.h"

void MsgTrapSync::setStateByString(const std::string& state)
{
    if (state == "Wait")
    {
        State = WAIT;
    }
    else if (state == "Catch")
    {
        State = CATCH;
    }
    else if (state == "Die")
    {
        State = DIE;
    }
}
