#include "server/multi/GuessGuard.h"

#include <algorithm>

namespace server::multi
{

namespace
{

// A key names a party and, for the parties within it, a group: the record keeps the two apart, so that a group is
// crowded by its members' marks alone.
std::string PartyMark(const std::string& key)
{
    return "party " + key;
}

std::string GroupMark(const std::string& key)
{
    return "group " + key;
}

// A player that took a line's last turn is marked apart from the parties it is named in, one at each address, so that
// it takes no other from any of them.
std::string PlayerMark(const std::string& player)
{
    return "player " + player;
}

// The player that a party names, when its narrowest level is one.
std::string PlayerOf(const Party& party)
{
    const std::string& key = party.Key();
    return key.substr(key.rfind('#') + 1);
}

} // namespace

bool GuessGuard::Record::IsMarked(Clock::time_point now) const
{
    return LastMiss != Clock::time_point() && now - LastMiss < MarkLife;
}

bool GuessGuard::Record::IsExcused(Clock::time_point now) const
{
    return Marked >= 1 && Marked <= MostMistypes && !HasOverdone && HasRight && !WasOnRecord && LostMarkUntil <= now;
}

bool GuessGuard::Record::IsCrowded(Clock::time_point now) const
{
    // Once the last of its `CrowdedMarks` wrong guesses has landed, until a whole one is forgiven.
    return Crowding > CrowdedMarks - 1 || LostMarkUntil > now;
}

void GuessGuard::Forgive(Record& record, Clock::duration forgiveness, Clock::time_point now)
{
    const double forgiven = static_cast<double>((now - record.Seen).count()) / static_cast<double>(forgiveness.count());
    const bool isFirst = record.Seen == Clock::time_point();
    record.Misses = isFirst ? 0 : std::max(0.0, record.Misses - forgiven);
    record.SeatMisses = isFirst ? 0 : std::max(0.0, record.SeatMisses - forgiven);
    record.Seen = now;
}

void GuessGuard::ForgiveCrowding(Record& record, Clock::time_point now)
{
    if (record.CrowdingSeen != Clock::time_point())
    {
        const double hours = std::chrono::duration<double, std::ratio<3600>>(now - record.CrowdingSeen).count();
        record.Crowding = std::max(0.0, record.Crowding - hours * CrowdedMarks);
    }
    record.CrowdingSeen = now;
}

GuessGuard::Record* GuessGuard::AddressOf(Record& record)
{
    if (record.Kind == Party::Kind::Address)
        return &record;
    if (record.Kind == Party::Kind::Account && record.Above != nullptr)
        return &record.Above->second;
    return nullptr;
}

bool GuessGuard::CountAsk(double& asks, Clock::time_point& askedAt, Clock::time_point now)
{
    if (askedAt != Clock::time_point())
    {
        const double forgiven =
            static_cast<double>((now - askedAt).count()) / static_cast<double>(Clock::duration(Spacing).count());
        asks = std::max(0.0, asks - forgiven);
    }
    askedAt = now;
    asks += 1;
    return asks > MostAsks;
}

bool GuessGuard::CountPlayerAsk(const std::string& player, Clock::time_point now)
{
    while (!_PlayerAsksLapsing.empty() && _PlayerAsksLapsing.begin()->first <= now)
    {
        const uint64_t lapsed = _PlayerAsksLapsing.begin()->second;
        _PlayerAsksLapsing.erase(_PlayerAsksLapsing.begin());
        const auto found = _PlayerAsks.find(lapsed);
        const double left = found->second.Asks - static_cast<double>((now - found->second.AskedAt).count()) /
                                                     static_cast<double>(Clock::duration(Spacing).count());
        if (left <= 0)
            _PlayerAsks.erase(found);
        else
            _PlayerAsksLapsing.emplace(now + std::chrono::duration_cast<Clock::duration>(left * Spacing), lapsed);
    }
    const uint64_t hash = std::hash<std::string>{}(player);
    const auto [entry, isNew] = _PlayerAsks.try_emplace(hash);
    // A full count makes room for a newcomer by forgetting the count that will be forgiven soonest, which holds the
    // fewest asks: players named by strangers, however many, never take the place a player asking for the first time
    // needs. A count filed before its later asks is filed again where they put it, once for each time it asked.
    while (isNew && _PlayerAsks.size() > MostParties)
    {
        const auto [at, soonest] = *_PlayerAsksLapsing.begin();
        _PlayerAsksLapsing.erase(_PlayerAsksLapsing.begin());
        const Asked& asked = _PlayerAsks.at(soonest);
        const auto forgivenAt = asked.AskedAt + std::chrono::duration_cast<Clock::duration>(asked.Asks * Spacing);
        if (forgivenAt > at)
            _PlayerAsksLapsing.emplace(forgivenAt, soonest);
        else
            _PlayerAsks.erase(soonest);
    }
    if (isNew)
        _PlayerAsksLapsing.emplace(now + Spacing, hash);
    return CountAsk(entry->second.Asks, entry->second.AskedAt, now);
}

void GuessGuard::StartJudging(Record& record)
{
    ++record.Unjudged;
    Record* address = AddressOf(record);
    if (address == nullptr || address->Judging++ != 0)
        return;
    for (auto* above = address->Above; above != nullptr; above = above->second.Above)
        ++above->second.Judging;
}

void GuessGuard::EndJudging(Record& record)
{
    if (record.Unjudged == 0)
        return;
    --record.Unjudged;
    Record* address = AddressOf(record);
    if (address == nullptr || --address->Judging != 0)
        return;
    for (auto* above = address->Above; above != nullptr; above = above->second.Above)
        --above->second.Judging;
}

// Clean joins judged at once on different network threads are each let through before any of them is counted: each of
// the network's other addresses whose join is being judged counts as the wrong number it may turn out to be, so that a
// network gains no more quick guesses from asking at once than one after another. An address's own players count once,
// so that a LAN party behind one address joins together.
GuessGuard::Record* GuessGuard::CrowdedByJudging(Record& record, Clock::time_point now)
{
    Record* address = AddressOf(record);
    if (address == nullptr)
        return nullptr;
    const size_t own = address->Judging > 0 ? 1 : 0;
    for (auto* above = address->Above; above != nullptr; above = above->second.Above)
    {
        Record& network = above->second;
        ForgiveCrowding(network, now);
        if (network.Crowding + static_cast<double>(network.Judging - own) > CrowdedMarks - 1)
            return &network;
    }
    return nullptr;
}

GuessGuard::Record* GuessGuard::Find(const std::string& key)
{
    const auto found = _Records.find(key);
    return found != _Records.end() ? &found->second : nullptr;
}

GuessGuard::Record* GuessGuard::PartyRecord(const Party& party, Clock::time_point now)
{
    if (Record* known = Find(party.Key()); known && known->Id != 0)
    {
        _Memory.Touch(known->Id, now);
        Forgive(*known, Forgiveness, now);
        return known;
    }
    const uint64_t id = ++_NextId;
    FairShare::Admission admission = _Memory.Admit(party, id, now);
    const bool isOnRecord = _Marks.Holds(PartyMark(party.Key()), now);
    // A newcomer of whom the record holds nothing is clean, and a full memory makes room for it.
    if (!admission.Admitted() && !isOnRecord && !IsCrowdedOnRecord(party, now) && ForgetAMarkedParty(now))
        admission = _Memory.Admit(party, id, now);
    if (!admission.Admitted())
        return nullptr;
    if (admission.outcome == FairShare::Admission::Outcome::Displaced)
        Forget(admission.displaced, now);
    std::pair<const std::string, Record>* above = nullptr;
    for (const Party::Level& level : party.Levels())
    {
        const auto [made, isNew] = _Records.try_emplace(level.key);
        std::pair<const std::string, Record>& entry = *made;
        // A group that the record holds marks of may have had members that this one never counted.
        if (isNew && &level != &party.Levels().back())
            entry.second.WasOnRecord = _Marks.Holds(GroupMark(level.key), now);
        entry.second.Above = above;
        entry.second.Kind = level.kind;
        if (above != nullptr)
            ++above->second.Members;
        above = &entry;
    }
    _Remembered[id] = above;
    Record& record = above->second;
    record.Id = id;
    Forgive(record, Forgiveness, now);
    if (isOnRecord && !record.IsMarked(now))
    {
        // Forgotten while it was marked: it comes back marked, for as long as a new mark would last at the most.
        record.LastMiss = now;
        Lapse(record, now + MarkLife);
    }
    return &record;
}

void GuessGuard::Lapse(Record& record, Clock::time_point at)
{
    Unlapse(record);
    _Lapsing.emplace(at, record.Id);
    record.LapseAt = at;
}

void GuessGuard::Unlapse(Record& record)
{
    if (record.LapseAt == Clock::time_point())
        return;
    auto [entry, last] = _Lapsing.equal_range(record.LapseAt);
    while (entry != last && entry->second != record.Id)
        ++entry;
    if (entry != last)
        _Lapsing.erase(entry);
    record.LapseAt = Clock::time_point();
}

bool GuessGuard::ForgetAMarkedParty(Clock::time_point now)
{
    // The longest marked come first. Best is one whose wrong numbers and seats are all forgiven and whose line is
    // free, which loses nothing but its mark, and the record keeps that; else any marked one not being judged.
    std::optional<uint64_t> chosen;
    size_t looked = 0;
    for (auto entry = _Lapsing.begin(); entry != _Lapsing.end() && looked < MostLookedAt; ++entry, ++looked)
    {
        const auto remembered = _Remembered.find(entry->second);
        if (remembered == _Remembered.end())
            continue;
        Record& record = remembered->second->second;
        if (!record.IsMarked(now) || record.Unjudged != 0)
            continue;
        Forgive(record, Forgiveness, now);
        if (record.Misses < 1 && record.SeatMisses < 1 && record.NextTurn <= now)
        {
            chosen = entry->second;
            break;
        }
        if (!chosen)
            chosen = entry->second;
    }
    if (!chosen)
        return false;
    Forget(*chosen, now);
    return true;
}

bool GuessGuard::IsCrowdedOnRecord(const Party& party, Clock::time_point now) const
{
    const auto& levels = party.Levels();
    for (size_t i = 0; i + 1 < levels.size(); ++i)
        if (_Marks.HoldsTwice(GroupMark(levels[i].key), now))
            return true;
    return false;
}

void GuessGuard::Forget(uint64_t id, Clock::time_point now)
{
    const auto remembered = _Remembered.find(id);
    if (remembered == _Remembered.end())
        return;
    Record& record = remembered->second->second;
    // Its keys, narrowest first, copied, as tidying may drop the records that hold them.
    std::vector<std::string> keys;
    for (const auto* entry = remembered->second; entry != nullptr; entry = entry->second.Above)
        keys.push_back(entry->first);
    _Remembered.erase(remembered);
    _Memory.Release(id);
    Unlapse(record);
    // Its join being judged now counts for nothing: when that is judged, the party is a newcomer or not there.
    while (record.Unjudged > 0)
        EndJudging(record);
    // A marked party leaves its mark on the group above it, so that it does not come back clean.
    if (record.IsMarked(now) && record.Above != nullptr)
        Linger(record.Above->first, record.LastMiss + MarkLife);
    record.Id = 0;
    for (auto* above = record.Above; above != nullptr; above = above->second.Above)
        --above->second.Members;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        Tidy(*key, now);
}

void GuessGuard::Linger(const std::string& key, Clock::time_point until)
{
    const auto [made, isNew] = _Records.try_emplace(key);
    Record& group = made->second;
    // Made for a member it never counted.
    if (isNew)
        group.WasOnRecord = true;
    group.LostMarkUntil = std::max(group.LostMarkUntil, until);
    _Lingering.emplace(until, key);
    if (_Lingering.size() > MostLingering)
    {
        // The memory's bound: the lost mark that lapses soonest goes first.
        const std::string oldest = _Lingering.begin()->second;
        _Lingering.erase(_Lingering.begin());
        if (Record* dropped = Find(oldest); dropped && dropped->Members == 0 && dropped->Id == 0)
            _Records.erase(oldest);
    }
}

void GuessGuard::Tidy(const std::string& key, Clock::time_point now)
{
    Record* record = Find(key);
    if (!record || record->Id != 0 || record->Members != 0)
        return;
    ForgiveCrowding(*record, now);
    // A group that its members crowded of late stays crowded for a while after the last of them is forgotten.
    if (record->Crowding > CrowdedMarks - 1)
    {
        const auto crowdedFor =
            std::chrono::duration<double, std::ratio<3600>>((record->Crowding - (CrowdedMarks - 1)) / CrowdedMarks);
        Linger(key, now + std::chrono::duration_cast<Clock::duration>(crowdedFor));
        record->Crowding = 0;
        return;
    }
    if (record->LostMarkUntil <= now && record->GroupTurn <= now && record->Unjudged == 0 && record->Judging == 0)
        _Records.erase(key);
}

void GuessGuard::ForgetIfClean(Record& record, Clock::time_point now)
{
    Forgive(record, Forgiveness, now);
    if (record.Id != 0 && !record.IsMarked(now) && record.Unjudged == 0 && record.Misses == 0 &&
        record.SeatMisses == 0 && record.NextTurn <= now)
        Forget(record.Id, now);
}

void GuessGuard::DropLapsed(Clock::time_point now)
{
    while (!_Lingering.empty() && _Lingering.begin()->first <= now)
    {
        const std::string key = _Lingering.begin()->second;
        _Lingering.erase(_Lingering.begin());
        Tidy(key, now);
    }
    while (!_Lapsing.empty() && _Lapsing.begin()->first <= now)
    {
        const uint64_t id = _Lapsing.begin()->second;
        _Lapsing.erase(_Lapsing.begin());
        const auto remembered = _Remembered.find(id);
        if (remembered == _Remembered.end())
            continue;
        Record& record = remembered->second->second;
        record.LapseAt = Clock::time_point();
        if (record.IsMarked(now))
            Lapse(record, record.LastMiss + MarkLife);
        else
            ForgetIfClean(record, now);
    }
}

// A clean party is judged at once. One that is marked: its own line holds it back once it has guessed too often. A
// newcomer to a crowded group, or one that the memory has no room for, takes turns from the group's line. And the
// server's line holds back every one that is not clean once guesses come from too many places at once.
GuessGuard::Verdict GuessGuard::Turn(const Party& party, Clock::duration longest)
{
    const std::scoped_lock lock(_Lock);
    const auto now = _Now();
    DropLapsed(now);
    Forgive(_Server, ServerForgiveness, now);
    Record* record = PartyRecord(party, now);
    Record* crowded = nullptr;
    // A group crowded only by a few members' mistypes holds none of its newcomers to its line, nor lets them through
    // clean.
    bool isExcused = false;
    const auto& levels = party.Levels();
    for (size_t i = levels.size() - 1; i-- > 0 && !crowded;)
    {
        if (Record* group = Find(levels[i].key); group)
        {
            ForgiveCrowding(*group, now);
            // A group crowded by members that the memory has forgotten is crowded by the record.
            if (group->IsCrowded(now) || !record || _Marks.HoldsTwice(GroupMark(levels[i].key), now))
            {
                if (record && group->IsExcused(now))
                    isExcused = true;
                else
                    crowded = group;
            }
        }
    }
    bool isPressing = false;
    if (record)
    {
        isPressing = CountAsk(record->Asks, record->AskedAt, now);
        if (Record* address = AddressOf(*record); address && address != record)
            isPressing = CountAsk(address->Asks, address->AskedAt, now) || isPressing;
        // A player is one asker from however many addresses it is named.
        if (record->Kind == Party::Kind::Account)
            isPressing = CountPlayerAsk(PlayerOf(party), now) || isPressing;
    }
    const bool isMarked = record && record->IsMarked(now);
    if (record && !isMarked && !crowded && !isExcused && record->Unjudged == 0)
    {
        crowded = CrowdedByJudging(*record, now);
        if (!crowded)
        {
            StartJudging(*record);
            return {.Wait = Clock::duration::zero(), .IsUnmarked = true};
        }
    }
    const bool isOwnSpent = record && record->Misses >= FreeGuesses;
    Record* const group = isMarked ? nullptr : crowded;
    const bool isServerSpent = _Server.Misses >= ServerFreeGuesses;
    auto turn = now;
    if (isOwnSpent)
        turn = std::max(turn, record->NextTurn);
    if (group)
        turn = std::max(turn, group->GroupTurn);
    if (isServerSpent)
        turn = std::max(turn, _Server.NextTurn);
    // The lines' last turn within the longest wait is left to a player asking as the game does, with its own key, that
    // has named no wrong number, that only a crowded network holds back and that does not ask again and again: the
    // marked, joins that name no player of their own (which the game never sends), the newcomers of a crowded address
    // (whom a guesser taking a new player for each guess makes) and those pressing for a turn book no further than the
    // turn before it; and so does a player that took a last turn within the hour, from whichever address.
    const bool mayTakeLastTurn = record && record->Kind == Party::Kind::Account && !isMarked && !isPressing &&
                                 (!group || group->Kind == Party::Kind::Network) &&
                                 !_Marks.Holds(PlayerMark(PlayerOf(party)), now);
    const auto reach = std::min(longest, mayTakeLastTurn ? LongestWait : LongestWait - Spacing);
    // A join whose turn is now waits for nothing, and is judged however little time it is given.
    if (turn > now && turn - now > reach)
        return {};
    // A player that takes a last turn takes no other within the hour: one asking once a second, naming rooms that are
    // there or a fresh address for each wrong number, would take every last turn and with them the whole line.
    if (turn > now && turn - now > std::min(longest, LongestWait - Spacing))
        _Marks.Mark(PlayerMark(PlayerOf(party)), now);
    if (isOwnSpent)
        record->NextTurn = turn + Spacing;
    if (group)
        group->GroupTurn = turn + Spacing;
    if (isServerSpent)
        _Server.NextTurn = turn + ServerSpacing;
    return {.Wait = turn - now};
}

void GuessGuard::Judged(const Party& party)
{
    const std::scoped_lock lock(_Lock);
    if (Record* record = Find(party.Key()); record && record->Id != 0)
    {
        EndJudging(*record);
        ForgetIfClean(*record, _Now());
    }
}

void GuessGuard::Count(const Party& party, Clock::time_point now, bool isSeat)
{
    DropLapsed(now);
    // A party the memory has no room for counts against its groups with every miss, as nothing tells its misses apart.
    bool isNewMark = true;
    if (Record* record = PartyRecord(party, now))
    {
        // One entry a party: a later miss puts off its lapse, which is looked at again when the entry comes up.
        isNewMark = !record->IsMarked(now);
        if (isNewMark)
        {
            Lapse(*record, now + MarkLife);
            record->Wrong = 0;
            record->HasMistyped = false;
        }
        // Past the few wrong numbers that a mistype explains, and no right one just after them: a guesser's, which no
        // right number excuses its groups of.
        if (record->Wrong == MostMistypes && !record->HasMistyped)
            for (auto* above = record->Above; above != nullptr; above = above->second.Above)
                above->second.HasOverdone = true;
        record->Wrong = static_cast<uint8_t>(std::min(record->Wrong + 1, MostMistypes + 1));
        record->Misses += 1;
        record->SeatMisses += isSeat ? 1 : 0;
        record->LastMiss = now;
    }
    // The record keeps the mark whether or not the memory holds the party.
    _Marks.Mark(PartyMark(party.Key()), now);
    // Groups are crowded by their members: a party counts once against them while it is marked, and its further misses
    // hold back only itself, by its own line. So one guesser behind an address that others share leaves them clean,
    // and a second party's mark crowds the address, as a guesser that takes a new name for each guess would.
    if (!isNewMark)
        return;
    const auto& levels = party.Levels();
    for (size_t i = 0; i + 1 < levels.size(); ++i)
    {
        _Marks.Mark(GroupMark(levels[i].key), now);
        if (Record* group = Find(levels[i].key))
        {
            ForgiveCrowding(*group, now);
            group->Crowding = std::min(MostCrowding, group->Crowding + 1);
            // Members' marks count together while each comes within the compact record's life of the one before.
            if (group->MarkedAt == Clock::time_point() || now - group->MarkedAt > MarkLife + MarkLife / 6)
            {
                group->Marked = 0;
                group->HasRight = false;
                group->HasOverdone = false;
            }
            group->Marked = static_cast<uint8_t>(std::min(group->Marked + 1, MostMistypes + 1));
            group->MarkedAt = now;
        }
    }
}

void GuessGuard::Missed(const Party& party)
{
    const std::scoped_lock lock(_Lock);
    const auto now = _Now();
    Count(party, now, false);
    Forgive(_Server, ServerForgiveness, now);
    _Server.Misses += 1;
}

void GuessGuard::Joined(const Party& party)
{
    const std::scoped_lock lock(_Lock);
    const auto now = _Now();
    Record* record = Find(party.Key());
    if (record == nullptr || record->Id == 0)
        return;
    // A right number from within a group that its members have marked, whoever names it: a friend's, or a mistyper's.
    for (auto* above = record->Above; above != nullptr; above = above->second.Above)
        if (Record& group = above->second; group.Marked >= 1)
            group.HasRight = true;
    if (record->IsMarked(now) && !record->HasMistyped && record->Wrong <= MostMistypes &&
        now - record->LastMiss <= MistypeWindow)
        record->HasMistyped = true;
}

GuessGuard::Clock::duration GuessGuard::MissedSeat(const Party& party)
{
    const std::scoped_lock lock(_Lock);
    const auto now = _Now();
    Count(party, now, true);
    const Record* record = Find(party.Key());
    if (!record || record->Id == 0)
        return LongestWait;
    const double beyond = std::max(0.0, record->SeatMisses - FreeSeats);
    return std::min(LongestWait, std::chrono::duration_cast<Clock::duration>(beyond * Spacing));
}

} // namespace server::multi
