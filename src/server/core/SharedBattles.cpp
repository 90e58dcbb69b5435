#include "server/core/SharedBattles.h"

namespace server
{

// A battle that gives its place up is gone from under its members, as a room that breaks up, so a crowd of more
// networks than places takes no turns.
SharedBattles::SharedBattles(size_t mostBattles) : _Share(mostBattles, {}, FairShare::Displacing::EndsALink) {}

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
