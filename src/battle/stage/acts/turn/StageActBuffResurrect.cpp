/*
 * Waits until no member of either party has WaitDieFlg set, then sends the resurrection request to
 * them all at once and ends on the next Move call.
 */
#include "battle/stage/acts/StageActBase.h"

#include <algorithm>

/// Raises the fallen whom a buff protects, once their deaths have been shown.
class StageActBuffResurrect : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        _HasRaised = false;
    }

    void Move() override
    {
        if (_HasRaised)
        {
            EndAction();
            return;
        }
        const PlayerList members = BothSides();
        if (std::ranges::any_of(members, [](Ref<PlayerBase> member) { return member->WaitDieFlg; }))
            return;
        // The living are asked too; who actually rises is not decided here.
        for (const Ref<PlayerBase>& member : members)
            member->ResurrectBuffRequest();
        _HasRaised = true;
    }

private:
    bool _HasRaised = false;
};

REFLECT(StageActBuffResurrect, StageActBase);
