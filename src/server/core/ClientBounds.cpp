#include "server/core/ClientBounds.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <span>

namespace server
{

bool Allowance::Take(const std::string& client, int64_t now)
{
    const std::scoped_lock lock(_Mutex);
    return TakeLocked(client, now);
}

Allowance::Turn Allowance::TakeAfterIdle(const std::string& client, int64_t now)
{
    const std::scoped_lock lock(_Mutex);
    const auto found = _FullAt.find(client);
    const std::optional<int64_t> fullAt =
        found != _FullAt.end() ? std::optional(found->second) : ForgottenFullAt(client, now);
    const bool idle = !fullAt || *fullAt + _IdleSeconds <= now;
    if (!TakeLocked(client, now))
        return Turn::Refused;
    return idle ? Turn::TakenAfterIdle : Turn::Taken;
}

void Allowance::DropIdleForgotten(int64_t now)
{
    while (!_Forgotten.empty() && _Forgotten.front().sweptAt + _IdleSeconds <= now)
        _Forgotten.pop_front();
}

std::optional<int64_t> Allowance::ForgottenFullAt(const std::string& client, int64_t now)
{
    DropIdleForgotten(now);
    const size_t hash = std::hash<std::string>()(client);
    std::optional<int64_t> latest;
    for (const Forgotten& swept : _Forgotten)
    {
        const auto found = std::ranges::lower_bound(swept.fullAt, hash, {}, &std::pair<size_t, int64_t>::first);
        if (found != swept.fullAt.end() && found->first == hash)
            latest = std::max(latest.value_or(found->second), found->second);
    }
    return latest;
}

bool Allowance::TakeLocked(const std::string& client, int64_t now)
{
    if (_FullAt.size() >= _SweepAt && !_FullAt.contains(client))
    {
        // A client forgotten before it is idle would be found idle at once: its hash and its time are kept until it
        // would have been, so that what it is issued does not depend on how many others asked.
        DropIdleForgotten(now);
        Forgotten swept{.sweptAt = now};
        std::erase_if(_FullAt, [&](const auto& entry) {
            if (entry.second > now)
                return false;
            if (entry.second + _IdleSeconds > now)
                swept.fullAt.emplace_back(std::hash<std::string>()(entry.first), entry.second);
            return true;
        });
        std::ranges::sort(swept.fullAt);
        swept.fullAt.shrink_to_fit();
        if (!swept.fullAt.empty())
            _Forgotten.push_back(std::move(swept));
        _SweepAt = std::max(_SweptAbove, 2 * _FullAt.size());
    }
    int64_t& fullAt = _FullAt[client];
    const int64_t from = std::max(fullAt, now);
    if (from + _SecondsPerUse - now > _Burst * _SecondsPerUse)
        return false;
    fullAt = from + _SecondsPerUse;
    return true;
}

Party PartyOfClient(const std::string& address)
{
    boost::system::error_code error;
    const std::string text = address.ends_with("/64") ? address.substr(0, address.size() - 3) : address;
    const auto parsed = boost::asio::ip::make_address(text, error);
    if (!error)
        return Party::Of(parsed);
    // Requests made inside the process, with no address: all of them one party, apart from every real client.
    return Party::Of(boost::asio::ip::address_v6::any());
}

std::vector<NestedAllowance::Pace> NestedAllowance::PacesOf(const Party& party) const
{
    const auto& levels = party.Levels();
    std::vector<Pace> paces(levels.size());
    int64_t widening = 1;
    for (size_t i = levels.size(); i-- > 0;)
    {
        if (levels[i].kind == Party::Kind::Account)
        {
            paces[i] = _Account;
            continue;
        }
        paces[i] = {static_cast<int>(_Address.Burst * widening),
                    std::max<int64_t>(_Address.SecondsPerUse / widening, 1)};
        widening *= 2;
    }
    return paces;
}

bool NestedAllowance::Take(const Party& party, int64_t now)
{
    const std::vector<Pace> paces = PacesOf(party);
    const auto& levels = party.Levels();
    const std::scoped_lock lock(_Mutex);
    if (_FullAt.size() >= _SweepAt)
    {
        std::erase_if(_FullAt, [now](const auto& entry) { return entry.second <= now; });
        _SweepAt = std::max(SweptAbove, 2 * _FullAt.size());
    }
    std::vector<int64_t> from(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const Pace& pace = paces[i];
        if (pace.Burst == 0)
            continue;
        const auto found = _FullAt.find(levels[i].key);
        from[i] = std::max(found == _FullAt.end() ? now : found->second, now);
        if (from[i] + pace.SecondsPerUse - now > pace.Burst * pace.SecondsPerUse)
            return false;
    }
    for (size_t i = 0; i < levels.size(); ++i)
        if (paces[i].Burst != 0)
            _FullAt[levels[i].key] = from[i] + paces[i].SecondsPerUse;
    return true;
}

void NestedAllowance::GiveBack(const Party& party)
{
    const std::vector<Pace> paces = PacesOf(party);
    const auto& levels = party.Levels();
    const std::scoped_lock lock(_Mutex);
    for (size_t i = 0; i < levels.size(); ++i)
        if (const auto found = _FullAt.find(levels[i].key); found != _FullAt.end())
            found->second -= paces[i].SecondsPerUse;
}

GrowthPool::GrowthPool(const std::vector<Span>& spans)
{
    for (const Span& span : spans)
        _Windows.push_back(std::make_unique<Window>(span));
}

GrowthPool::Refusals::Refusals(size_t networks, int64_t seconds)
    : _Sets((networks + Ways - 1) / Ways), _Seconds(seconds)
{
}

bool GrowthPool::Refusals::IsLive(const Place& place, int64_t now) const
{
    return place.last != 0 && uint32_t(now) - place.last < RememberedWindows * _Seconds;
}

bool GrowthPool::Refusals::HasAskedLately(const Place& place, int64_t now) const
{
    return IsLive(place, now) && uint32_t(now) - place.first >= RetriesSeconds;
}

void GrowthPool::Refusals::Count(uint64_t network, int64_t now)
{
    if (_Places.empty())
        _Places.resize(_Sets * Ways);
    const uint32_t tag = uint32_t(network >> 32);
    const std::span<Place> set(_Places.data() + network % _Sets * Ways, Ways);
    Place* free = nullptr;
    for (Place& place : set)
    {
        // A free place before any remembered network's, however new that one is.
        if (!IsLive(place, now))
        {
            if (free == nullptr || IsLive(*free, now))
                free = &place;
            continue;
        }
        if (place.tag == tag)
        {
            place.last = std::max<uint32_t>(uint32_t(now), 1);
            return;
        }
        // Of those not yet taken for a crowd's, the one first refused last has the least to lose.
        if (!HasAskedLately(place, now) && (free == nullptr || (IsLive(*free, now) && place.first > free->first)))
            free = &place;
    }
    // A time of 0 marks a free place; a clock that reads 0 counts as 1.
    if (free != nullptr)
        *free = {
            .tag = tag, .first = std::max<uint32_t>(uint32_t(now), 1), .last = std::max<uint32_t>(uint32_t(now), 1)};
}

bool GrowthPool::Refusals::HasAskedLately(uint64_t network, int64_t now) const
{
    if (_Places.empty())
        return false;
    const uint32_t tag = uint32_t(network >> 32);
    const size_t set = network % _Sets * Ways;
    return std::any_of(_Places.begin() + set, _Places.begin() + set + Ways,
                       [&](const Place& place) { return place.tag == tag && HasAskedLately(place, now); });
}

void GrowthPool::Window::ForgetLapsed(int64_t now)
{
    const auto forget = [&](std::map<uint64_t, int64_t>& places, bool held) {
        while (!places.empty() && places.begin()->second + Seconds <= now)
        {
            if (held)
                Places.Release(places.begin()->first);
            places.erase(places.begin());
        }
    };
    forget(Taken, true);
    forget(GivenAway, false);
    while (!TakenLately.empty() && int32_t(uint32_t(now) - TakenLately.front().At) >= 2 * Seconds)
        ForgetTaken(TakenLately.begin());
}

void GrowthPool::Window::ForgetTaken(std::deque<TakenBy>::iterator taken)
{
    if (const auto by = NetworksLately.find(taken->Network); by != NetworksLately.end() && --by->second == 0)
        NetworksLately.erase(by);
    TakenLately.erase(taken);
}

bool GrowthPool::Window::WouldAdmit(const Party& party, uint64_t network, int64_t now)
{
    if (Places.Held() < Places.Size())
        return true;
    // A full span that has given away what it may within its window, or to a network that has asked of late, refuses:
    // a turn would make one more.
    if (BoundsGiving() &&
        (GivenAway.size() >= GivesAway || NetworksLately.contains(network) || Refused.HasAskedLately(network, now)))
        return false;
    return Places.VictimOf(party).has_value();
}

uint64_t GrowthPool::Take(const Party& party, int64_t now)
{
    const std::scoped_lock lock(_Mutex);
    // Networks are told apart by their key's hash: two that share one only take turns at the given places.
    const uint64_t network = std::hash<std::string>{}(party.Levels().front().key);
    for (const std::unique_ptr<Window>& span : _Windows)
    {
        span->ForgetLapsed(now);
        if (!span->WouldAdmit(party, network, now))
        {
            // Only the span that refuses counts it: the narrower ones that would have let it in take nothing.
            if (span->BoundsGiving())
                span->Refused.Count(network, now);
            return 0;
        }
    }
    const uint64_t id = ++_NextId;
    // Each span's idlest holding is its oldest: places are marked by the time they were taken.
    const auto at = FairShare::Clock::time_point(std::chrono::seconds(now));
    for (const std::unique_ptr<Window>& span : _Windows)
    {
        // Admitted: each span judged it with nothing changed since (`FairShare::VictimOf` is the place that `Admit`
        // takes), and no span's changes touch another's.
        const FairShare::Admission admission = span->Places.Admit(party, id, at);
        if (admission.outcome == FairShare::Admission::Outcome::Displaced)
            if (const auto displaced = span->Taken.find(admission.displaced); displaced != span->Taken.end())
            {
                if (span->BoundsGiving())
                    span->GivenAway.insert(*displaced);
                span->Taken.erase(displaced);
            }
        span->Taken.emplace(id, now);
        if (span->BoundsGiving())
        {
            ++span->NetworksLately[network];
            span->TakenLately.push_back({.Id = uint32_t(id), .At = uint32_t(now), .Network = network});
        }
    }
    return id;
}

void GrowthPool::GiveBack(uint64_t place)
{
    const std::scoped_lock lock(_Mutex);
    for (const std::unique_ptr<Window>& window : _Windows)
    {
        if (window->Taken.erase(place) != 0)
            window->Places.Release(place);
        // Ids grow as places are taken, and a place is given back soon after, so it lies near the end.
        std::deque<Window::TakenBy>& lately = window->TakenLately;
        const auto taken =
            std::lower_bound(lately.begin(), lately.end(), uint32_t(place),
                             [](const Window::TakenBy& held, uint32_t id) { return int32_t(held.Id - id) < 0; });
        if (taken != lately.end() && taken->Id == uint32_t(place))
            window->ForgetTaken(taken);
    }
}

size_t GrowthPool::Remembered() const
{
    const std::scoped_lock lock(_Mutex);
    return _Windows.back()->Taken.size();
}

void Allowance::GiveBack(const std::string& client)
{
    const std::scoped_lock lock(_Mutex);
    if (const auto found = _FullAt.find(client); found != _FullAt.end())
        found->second -= _SecondsPerUse;
}

void Allowance::GiveBack(const std::string& client, Turn turn, int64_t now)
{
    const std::scoped_lock lock(_Mutex);
    const auto found = _FullAt.find(client);
    if (found == _FullAt.end())
        return;
    found->second -= _SecondsPerUse;
    // Its burst is whole again only when no other turn was taken since, and it was whole for the idle seconds before.
    if (turn == Turn::TakenAfterIdle && found->second <= now)
        found->second = std::min(found->second, now - _IdleSeconds);
}

RecentUses::RecentUses(FairShare& shares, size_t rows, Clock::duration span, std::uint64_t firstId)
    : _Shares(shares), _MostRows(std::max<size_t>(rows, 3)), _Half(span / 2), _NextId(firstId)
{
}

void RecentUses::Count(const Party& party, Clock::time_point now)
{
    Forget(now);
    const std::vector<Party::Level>& levels = party.Levels();
    const auto missing = [&] {
        return std::ranges::count_if(levels, [&](const Party::Level& level) { return !_Rows.contains(level.key); });
    };
    for (auto needed = static_cast<size_t>(missing()); _Rows.size() + needed > _MostRows;
         needed = static_cast<size_t>(missing()))
        FoldLightest(now);
    Row* wider = nullptr;
    for (size_t depth = 0; depth < levels.size(); ++depth)
    {
        const std::string& key = levels[depth].key;
        auto found = _Rows.find(key);
        if (found == _Rows.end())
        {
            // The party cut to this level: its levels down to this one.
            Party atLevel = party;
            for (size_t narrower = levels.size() - 1; narrower > depth; --narrower)
                atLevel = atLevel.Widened();
            found = _Rows.emplace(key, Row{.party = std::move(atLevel), .id = _NextId++, .last = now, .wider = wider})
                        .first;
            found->second.key = &found->first;
            if (wider != nullptr && wider->narrower++ == 0)
                Unlist(*wider);
        }
        wider = &found->second;
    }
    Row& row = *wider;
    Unlist(row);
    ++row.current;
    row.last = now;
    Reweigh(row, now);
    if (row.narrower == 0)
        List(row);
}

void RecentUses::Forget(Clock::time_point now)
{
    if (now - _CurrentSince < _Half)
        return;
    if (now - _CurrentSince >= 2 * _Half)
    {
        for (const auto& entry : _Rows)
            _Shares.Release(entry.second.id);
        _Rows.clear();
        _Foldable.clear();
        _CurrentSince = now;
        return;
    }
    _CurrentSince += _Half;
    // The narrowest rows first, so that a wider row whose last narrower row goes is judged after it. Only a row that
    // had uses in the earlier half changes its weight, and only such a row moves among those that may be folded.
    size_t deepest = 0;
    for (const auto& entry : _Rows)
        deepest = std::max(deepest, entry.second.party.Levels().size());
    for (size_t depth = deepest; depth > 0; --depth)
        for (auto entry = _Rows.begin(); entry != _Rows.end();)
        {
            Row& row = entry->second;
            if (row.party.Levels().size() != depth)
            {
                ++entry;
                continue;
            }
            const bool isChanged = row.earlier != 0;
            if (isChanged)
                Unlist(row);
            row.earlier = row.current;
            row.current = 0;
            if (row.Weight() == 0 && row.narrower == 0)
            {
                Unlist(row);
                if (row.wider != nullptr)
                    --row.wider->narrower;
                _Shares.Release(row.id);
                entry = _Rows.erase(entry);
                continue;
            }
            if (isChanged)
                Reweigh(row, now);
            if (row.narrower == 0)
                List(row);
            ++entry;
        }
}

void RecentUses::Unlist(Row& row)
{
    if (row.isListed)
        _Foldable.erase(RankOf(row));
    row.isListed = false;
}

void RecentUses::List(Row& row)
{
    if (!row.isListed)
        _Foldable.insert(RankOf(row));
    row.isListed = true;
}

void RecentUses::Reweigh(Row& row, Clock::time_point now)
{
    if (row.Weight() == 0)
        _Shares.Release(row.id);
    else
        _Shares.Weigh(row.party, row.id, row.Weight(), now);
}

void RecentUses::FoldLightest(Clock::time_point now)
{
    const auto lightest = _Rows.find(*std::get<const std::string*>(*_Foldable.begin()));
    Row& row = lightest->second;
    Unlist(row);
    if (Row* wider = row.wider)
    {
        wider->earlier += row.earlier;
        wider->current += row.current;
        wider->last = std::max(wider->last, row.last);
        --wider->narrower;
        Reweigh(*wider, now);
        if (wider->narrower == 0)
            List(*wider);
    }
    Remove(lightest);
}

void RecentUses::Remove(std::unordered_map<std::string, Row>::iterator row)
{
    _Shares.Release(row->second.id);
    _Rows.erase(row);
}

bool HashingSlots::Enter(const Party& party)
{
    std::unique_lock lock(_Mutex);
    const auto now = Clock::now();
    _Turns.Forget(now);
    if (_Busy < Slots)
    {
        ++_Busy;
        _Turns.Count(party, now);
        return true;
    }
    const std::uint64_t id = _NextId++;
    // A try told that the server is busy weighs as a turn would, so that a crowd that asks again at once grows heavier
    // with each refusal than a player who taps now and then, and cannot take back at once the place that the player's
    // try took from it.
    const FairShare::Admission admission = _Line.Admit(party, id, now);
    if (!admission.Admitted())
    {
        _Turns.Count(party, now);
        return false;
    }
    if (admission.outcome == FairShare::Admission::Outcome::Displaced)
    {
        _Waiting[admission.displaced] = Wait::Displaced;
        _Changed.notify_all();
    }
    _Waiting[id] = Wait::Waiting;
    _Changed.wait_for(lock, std::chrono::milliseconds(WaitMilliseconds), [&] { return _Waiting[id] != Wait::Waiting; });
    const Wait wait = _Waiting[id];
    _Waiting.erase(id);
    _Line.Release(id);
    _Turns.Count(party, Clock::now());
    return wait == Wait::Given;
}

void HashingSlots::Leave()
{
    const std::scoped_lock lock(_Mutex);
    // The slot goes on to the one that has waited longest, so that a newcomer never takes it before them; it holds
    // no waiting place from then on, and so can no longer be taken out of the line.
    for (auto& [id, wait] : _Waiting)
        if (wait == Wait::Waiting)
        {
            wait = Wait::Given;
            _Line.Release(id);
            _Changed.notify_all();
            return;
        }
    --_Busy;
}

} // namespace server
