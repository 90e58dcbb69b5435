#include "server/multi/GuessGuard.h"

#include <algorithm>

namespace server::multi
{

bool GuessGuard::Record::IsMarked(Clock::time_point now) const
{
    return LastMiss != Clock::time_point() && now - LastMiss < MarkLife;
}

void GuessGuard::Forgive(Record& record, Clock::duration forgiveness, Clock::time_point now)
{
    const double forgiven = static_cast<double>((now - record.Seen).count()) / static_cast<double>(forgiveness.count());
    record.Misses = record.Seen == Clock::time_point() ? 0 : std::max(0.0, record.Misses - forgiven);
    record.Seen = now;
}

GuessGuard::Record* GuessGuard::RecordOf(const std::string& address, Clock::time_point now)
{
    Forgive(_Server, ServerForgiveness, now);
    if (_Addresses.size() >= MostAddresses && !_Addresses.contains(address))
    {
        // A marked address is never forgotten before its mark lapses, or a crowd could clear its marks by naming
        // more addresses.
        std::erase_if(_Addresses, [now](const auto& entry) {
            const Record& record = entry.second;
            return !record.IsMarked(now) && record.Unjudged == 0 && record.NextTurn <= now &&
                   record.Misses * static_cast<double>(Forgiveness.count()) <=
                       static_cast<double>((now - record.Seen).count());
        });
        if (_Addresses.size() >= MostAddresses)
            return nullptr;
    }
    Record& record = _Addresses[address];
    Forgive(record, Forgiveness, now);
    return &record;
}

// An unmarked address is judged at once. A marked one: its own line holds it back once it has guessed too often, and
// the server's line holds back every marked one once guesses come from too many places at once.
GuessGuard::Verdict GuessGuard::Turn(const std::string& address)
{
    const std::scoped_lock lock(_Lock);
    const auto now = Clock::now();
    Record* record = RecordOf(address, now);
    if (record && !record->IsMarked(now) && record->Unjudged == 0)
    {
        ++record->Unjudged;
        return {.Wait = Clock::duration::zero(), .IsUnmarked = true};
    }
    const bool isAddressSpent = record && record->Misses >= FreeGuesses;
    const bool isServerSpent = _Server.Misses >= ServerFreeGuesses;
    if (!isAddressSpent && !isServerSpent)
        return {.Wait = Clock::duration::zero()};
    auto turn = now;
    if (isAddressSpent)
        turn = std::max(turn, record->NextTurn);
    if (isServerSpent)
        turn = std::max(turn, _Server.NextTurn);
    if (turn - now > LongestWait)
        return {};
    if (isAddressSpent)
        record->NextTurn = turn + Spacing;
    if (isServerSpent)
        _Server.NextTurn = turn + ServerSpacing;
    return {.Wait = turn - now};
}

void GuessGuard::Judged(const std::string& address)
{
    const std::scoped_lock lock(_Lock);
    if (const auto found = _Addresses.find(address); found != _Addresses.end())
        found->second.Unjudged = std::max(0, found->second.Unjudged - 1);
}

void GuessGuard::Mark(const std::string& address)
{
    const auto now = Clock::now();
    if (Record* record = RecordOf(address, now))
    {
        record->Misses += 1;
        record->LastMiss = now;
    }
}

void GuessGuard::Missed(const std::string& address)
{
    const std::scoped_lock lock(_Lock);
    Mark(address);
    _Server.Misses += 1;
}

void GuessGuard::MissedSeat(const std::string& address)
{
    const std::scoped_lock lock(_Lock);
    Mark(address);
}

} // namespace server::multi
