#include "server/core/SharedBattles.h"

namespace server
{

// A battle is wanted whole only while its members send their starts, all at once, and a sudden battle's until its host
// reports its end; a member that has started plays and is paid from its own copy, whatever becomes of the battle. A
// crowd of more networks than places, each rolling one, would otherwise hold every place for a battle's whole life,
// and every room's start would be refused meanwhile, the room broken up. So such a crowd takes turns, each newcomer
// giving up the battle rolled longest ago, whoever rolled it: a fresh battle lasts until the crowd has rolled as many
// as the table holds, each roll a start paid with stamina. A battle is never touched, so that starting it again,
// which costs nothing, keeps no battle young.
SharedBattles::SharedBattles(size_t mostBattles)
    : _Share(mostBattles, {}, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest)
{
}

const SharedBattle* SharedBattles::Find(const std::string& key) const
{
    const auto held = _Battles.find(key);
    return held != _Battles.end() ? &held->second.Battle : nullptr;
}

SharedBattle* SharedBattles::Find(const std::string& key)
{
    const auto held = _Battles.find(key);
    return held != _Battles.end() ? &held->second.Battle : nullptr;
}

void SharedBattles::ForgetLapsed(int64_t now, const Forgotten& forgotten)
{
    while (!_BySerial.empty())
    {
        const auto held = _Battles.find(_BySerial.begin()->second);
        if (now - held->second.Battle.StartedAt <= LifeSeconds)
            return;
        _Share.Release(held->second.Serial);
        Forget(held, forgotten);
    }
}

SharedBattle* SharedBattles::Add(const std::string& key, SharedBattle battle, const Party& roller,
                                 const Forgotten& forgotten)
{
    const uint64_t serial = ++_NextSerial;
    const FairShare::Admission admission = _Share.Admit(roller, serial, FairShare::Clock::now());
    if (!admission.Admitted())
        return nullptr;
    if (admission.outcome == FairShare::Admission::Outcome::Displaced)
    {
        const auto displaced = _BySerial.find(admission.displaced);
        Forget(_Battles.find(displaced->second), forgotten);
    }
    _BySerial.emplace(serial, key);
    Held& held = _Battles[key] = {.Battle = std::move(battle), .Serial = serial};
    return &held.Battle;
}

void SharedBattles::Forget(std::map<std::string, Held>::iterator held, const Forgotten& forgotten)
{
    if (forgotten)
        forgotten(held->first, held->second.Battle);
    _BySerial.erase(held->second.Serial);
    _Battles.erase(held);
}

} // namespace server
