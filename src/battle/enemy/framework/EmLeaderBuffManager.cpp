/*
 * Links a leader to the followers of its species and takes their buff away once their last leader
 * drops its items. A leader calls MakeFollowerList first, which makes each follower subscribe to
 * its own leaders, and then AddBuffFollower, which reaches only the followers in that list. Final
 * drops the subscriptions.
 */
#include "battle/enemy/framework/EmLeaderBuffManager.h"

#include "battle/enemy/framework/EnemyBase.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/GameMain.h"

int EmLeaderBuffManager::MakeFollowerList()
{
    FollowerList = Kin(/*leaders=*/false);
    for (const auto& follower : FollowerList)
        follower->LeaderBuffManager->MakeLeaderList();
    return static_cast<int>(FollowerList.size());
}

void EmLeaderBuffManager::MakeLeaderList()
{
    // Unsubscribing first keeps a repeated call from adding the callback twice to the same leader.
    ForgetLeaders();
    LeaderList = Kin(/*leaders=*/true);
    for (const auto& leader : LeaderList)
        leader->OnDropItems.Add(this, &EmLeaderBuffManager::OnDropItemCallBackLeader);
}

void EmLeaderBuffManager::AddBuffFollower(const BuffEffect& buff)
{
    for (const auto& follower : FollowerList)
    {
        if (follower)
            follower->LeaderBuffManager->OnBuff(buff);
    }
}

void EmLeaderBuffManager::Final()
{
    ForgetLeaders();
}

std::vector<Ref<EnemyBase>> EmLeaderBuffManager::Kin(bool leaders) const
{
    std::vector<Ref<EnemyBase>> kin;
    for (const auto& unit : GameMain::Instance()->Enemies())
    {
        const auto other = unit.As<EnemyBase>();
        if (other && other->IsLeader() == leaders &&
            other->EnemySetup()->EnemySpecies == Enemy->EnemySetup()->EnemySpecies)
            kin.push_back(other);
    }
    return kin;
}

void EmLeaderBuffManager::ForgetLeaders()
{
    for (const auto& leader : std::exchange(LeaderList, {}))
    {
        if (leader)
            leader->OnDropItems.RemoveAll(this);
    }
}

void EmLeaderBuffManager::OnDropItemCallBackLeader(Ref<EnemyBase> leader)
{
    leader->OnDropItems.RemoveAll(this);
    // With two leaders, the first drop leaves one in the list and the buff stays; the second
    // empties the list and zeroes BuffData.
    std::erase(LeaderList, leader);
    if (LeaderList.empty())
        OffBuff();
}

REFLECT(EmLeaderBuffManager::BuffEffect, void,
        FIELDS(AttackUp, MagicAttackUp, CloseDeffenceUp, LongDeffenceUp, MagicDeffenceUp));
