#pragma once

#include "core/Core.h"

class EnemyBase;

/// Ties a leader to the others of its species, who keep its buff until their last leader is beaten.
class EmLeaderBuffManager : public engine::Component
{
public:
    /// In percent.
    struct BuffEffect
    {
        int AttackUp = 0;
        int MagicAttackUp = 0;
        int CloseDeffenceUp = 0;
        int LongDeffenceUp = 0; ///< Against arrows.
        int MagicDeffenceUp = 0;
    };

    /// On a leader: finds its followers, links them to their leaders, and answers how many there are.
    int MakeFollowerList();
    /// On a follower.
    void MakeLeaderList();
    /// On a leader: gives every follower its own copy of the buff.
    void AddBuffFollower(const BuffEffect& buff);
    void OnBuff(const BuffEffect& buff) { BuffData = buff; }
    void OffBuff() { BuffData = {}; }
    void Final();

    Ref<EnemyBase> Enemy;
    std::vector<Ref<EnemyBase>> LeaderList;
    std::vector<Ref<EnemyBase>> FollowerList;
    /// The buff that this enemy has received.
    BuffEffect BuffData;

private:
    std::vector<Ref<EnemyBase>> Kin(bool leaders) const;
    void ForgetLeaders();
    void OnDropItemCallBackLeader(Ref<EnemyBase> leader);
};
