#include "server/multi/Rooms.h"

#include "engine/platform/Digest.h"

#include <charconv>
#include <ctime>
#include <limits>

namespace server::multi
{
namespace rooms
{
constexpr size_t AuthKeyLength = 24;

uint16_t Code(NET_ERROR error)
{
    return static_cast<uint16_t>(error);
}

bool IsSeated(const Rooms::Seat& seat)
{
    return seat.UserId != 0;
}

// A room is offered to random joiners only once its host has taken the seat: until then it may never start.
bool IsOpen(const Rooms::Room& room)
{
    const auto host = std::ranges::find(room.Seats, room.HostId, &Rooms::Seat::UserId);
    return room.Status == SESSION_STATUS::RANDOM_MATCHING && host != room.Seats.end() && host->Send &&
           std::ranges::any_of(room.Seats, std::not_fn(IsSeated));
}

// What a guest's report waits for: the end of its battle in this room.
std::string GuestsWait(int64_t guestShortId, uint32_t number)
{
    return std::to_string(guestShortId) + ":" + std::to_string(number);
}

} // namespace rooms

Keys Keys::Random()
{
    std::random_device device;
    Keys keys{.ConvertKey = device()};
    constexpr std::string_view Letters = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    for (size_t i = 0; i < rooms::AuthKeyLength; ++i)
        keys.AuthKey += Letters[device() % Letters.size()];
    return keys;
}

// "123456789.", then as much of the seal as fits beside a short id of 9 digits in what the client packs, with room to
// spare: 22 hexadecimal digits, 88 bits. A player who has fought has ":" in place of the dot, and its seal is made over
// that fact too, so that no key of one who has not can be turned into one of one who has.
std::string Keys::For(int64_t shortId, bool hasFought) const
{
    constexpr size_t SealDigits = 22;
    const std::string id = std::to_string(shortId);
    const std::string sealed = hasFought ? "matching-fought:" + id : "matching:" + id;
    return id + (hasFought ? ":" : ".") + engine::HmacSha256Hex(AuthKey, sealed).substr(0, SealDigits);
}

std::optional<Keys::Holder> Keys::ShownBy(const std::array<uint8_t, session_wire::AuthKeySize>& key) const
{
    if (AuthKey.empty())
        return std::nullopt;
    const auto end = std::ranges::find(key, uint8_t{0});
    const std::string text(key.begin(), end);
    const size_t mark = text.find_first_of(".:");
    int64_t shortId = 0;
    const char* const idEnd = text.data() + (mark == std::string::npos ? 0 : mark);
    if (mark == std::string::npos || mark == 0 || std::from_chars(text.data(), idEnd, shortId).ptr != idEnd)
        return std::nullopt;
    const bool hasFought = text[mark] == ':';
    if (!engine::SameSecret(text, For(shortId, hasFought)))
        return std::nullopt;
    return Holder{.ShortId = shortId, .HasFought = hasFought};
}

std::optional<int64_t> Keys::HolderOf(const std::array<uint8_t, session_wire::AuthKeySize>& key) const
{
    const auto holder = ShownBy(key);
    return holder ? std::optional(holder->ShortId) : std::nullopt;
}

bool Keys::Admits(const std::array<uint8_t, session_wire::AuthKeySize>& key, int64_t shortId) const
{
    // The seal is compared in constant time; what it shows is the holder, which is no secret.
    const std::optional<int64_t> holder = HolderOf(key);
    return holder && (shortId == 0 || *holder == shortId);
}

// The default source is the processor's seed instruction, which slows to tens of microseconds once some thousands of
// draws have drained it, and each room made or joined draws under the lock that every relayed frame takes. A room given
// up breaks up under its members, so the table takes no turns among a crowd of more networks than places, each holding
// one: each newcomer's room would last only until the crowd's next create, however seated, and its members would be
// told a moment after they sat down that it broke up; a newcomer is told that the server is full instead.
Rooms::Rooms(uint64_t seed, size_t mostRooms, size_t mostSuddenEnds, Now now)
    : _Now(std::move(now)), _Share(mostRooms, {}, FairShare::Displacing::EndsALink), _MostGivenWay(mostRooms),
      _Random(static_cast<uint32_t>(seed)), _Secrets("getentropy"), _SuddenShare(mostSuddenEnds)
{
}

Rooms::Room* Rooms::Find(uint32_t number)
{
    const auto found = _Rooms.find(number);
    return found != _Rooms.end() ? &found->second : nullptr;
}

Rooms::Seat* Rooms::SeatOf(Room& room, uint32_t userId)
{
    const auto seat = std::ranges::find(room.Seats, userId, &Seat::UserId);
    return userId != 0 && seat != room.Seats.end() ? &*seat : nullptr;
}

uint32_t Rooms::FreeNumber()
{
    std::uniform_int_distribution<uint32_t> pick(1, HighestNumber);
    for (;;)
    {
        if (const uint32_t number = pick(_Random); !_Rooms.contains(number))
            return number;
    }
}

// A member connects with the ids that the matching server gave it, and the others in its room know the session's time
// and number: so the user id is what a stranger would have to guess, one in four thousand million.
uint32_t Rooms::NewUserId(const Room& room)
{
    for (;;)
    {
        if (const uint32_t id = _Secrets();
            id != 0 && std::ranges::find(room.Seats, id, &Seat::UserId) == room.Seats.end())
            return id;
    }
}

// A reservation that never reached the session server gives its seat back. A room whose host never came can never
// start, so it breaks up; one that nobody holds a seat in goes.
bool Rooms::Prune(Room& room, Clock::time_point now)
{
    bool isHostGone = false;
    for (Seat& seat : room.Seats)
    {
        if (rooms::IsSeated(seat) && !seat.Send && now - seat.ReservedAt > ReservationLife)
        {
            isHostGone = isHostGone || seat.UserId == room.HostId;
            seat = {};
        }
    }
    if (isHostGone)
        Disband(room);
    Reoffer(room);
    return !isHostGone && std::ranges::any_of(room.Seats, rooms::IsSeated);
}

void Rooms::SweepLapsed(Clock::time_point now)
{
    while (!_Reservations.empty() && now - _Reservations.begin()->first > ReservationLife)
    {
        const uint32_t number = _Reservations.begin()->second;
        _Reservations.erase(_Reservations.begin());
        if (Room* room = Find(number); room && !Prune(*room, now))
            Close(number);
    }
}

void Rooms::Sweep()
{
    const std::scoped_lock lock(_Lock);
    SweepLapsed(_Now());
}

void Rooms::Reserve(Room& room, Seat& seat, Seat reserved)
{
    seat = std::move(reserved);
    _Reservations.emplace(seat.ReservedAt, room.Number);
    Reoffer(room);
}

void Rooms::SetAwaited(Room& room, bool isAwaited)
{
    if (room.IsAwaited == isAwaited)
        return;
    room.IsAwaited = isAwaited;
    if (isAwaited)
    {
        ++_AwaitedByMaker[room.MakerAddress];
        return;
    }
    const auto count = _AwaitedByMaker.find(room.MakerAddress);
    if (--count->second == 0)
        _AwaitedByMaker.erase(count);
}

void Rooms::Reoffer(Room& room)
{
    SetOffered(room, rooms::IsOpen(room));
}

void Rooms::SetOffered(Room& room, bool isOffered)
{
    if (room.IsOffered == isOffered)
        return;
    room.IsOffered = isOffered;
    if (isOffered)
    {
        _Offered.insert(room.Number);
        _OfferedByQuest.emplace(room.QuestId, room.Number);
        return;
    }
    _Offered.erase(room.Number);
    _OfferedByQuest.erase({room.QuestId, room.Number});
}

void Rooms::Close(uint32_t number)
{
    const auto found = _Rooms.find(number);
    if (found == _Rooms.end())
        return;
    SetAwaited(found->second, false);
    SetOffered(found->second, false);
    IndexSudden(found->second, false);
    _Share.Release(number);
    _Accounts.Release(found->second.Account, number, found->second.Standing);
    _Rooms.erase(found);
}

// The members hear it as the game hears that its room has broken up: a status change to BREAK.
void Rooms::Disband(Room& room)
{
    IndexSudden(room, false);
    room.Status = SESSION_STATUS::BREAK;
    SetAwaited(room, false);
    session_wire::SessionStatusResult result{.result = session_wire::Success,
                                             .status = static_cast<uint8_t>(room.Status)};
    for (Seat& seat : room.Seats)
    {
        if (!seat.Send)
            continue;
        seat.Send(
            Stamped(session_wire::Frame(result), MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT, room, seat.UserId));
        if (seat.Cut)
            seat.Cut();
        seat = {};
    }
    Reoffer(room);
}

void Rooms::GiveWay(uint32_t number, Clock::time_point now)
{
    Room* room = Find(number);
    if (!room)
        return;
    // Those seated hear that it broke up; those on their way hear it as they come.
    while (!_GivenWayByAge.empty() &&
           (now - _GivenWayByAge.front().first > ReservationLife || _GivenWayByAge.size() >= _MostGivenWay))
    {
        _GivenWay.erase(_GivenWayByAge.front().second);
        _GivenWayByAge.pop_front();
    }
    for (const Seat& seat : room->Seats)
    {
        if (rooms::IsSeated(seat) && !seat.Send && _GivenWay.emplace(number, room->Time, seat.UserId).second)
            _GivenWayByAge.emplace_back(now, std::tuple(number, room->Time, seat.UserId));
    }
    // A sudden battle under way ends here as its host's leaving would end it, so that those who fought it keep their
    // ends.
    if (room->Type == CREATE_TYPE::IKINARI_MULTI && room->Status == SESSION_STATUS::PLAYING_GAME && !room->IsEnded)
        EndSudden(*room, now);
    Disband(*room);
    Close(number);
}

void Rooms::Stand(Room& room, Clock::time_point standing)
{
    _Share.Touch(room.Number, standing);
    _Accounts.Release(room.Account, room.Number, room.Standing);
    room.Standing = standing;
    _Accounts.Hold(room.Account, room.Number, standing);
}

Rooms::Ticket Rooms::Create(const session_wire::SessionRequest& request, const Party& maker, int64_t holder,
                            bool hasFought)
{
    const std::scoped_lock lock(_Lock);
    const auto now = _Now();
    SweepLapsed(now);
    const auto address = std::ranges::find(maker.Levels(), Party::Kind::Address, &Party::Level::kind);
    const std::string& makerAddress = address != maker.Levels().end() ? address->key : maker.Key();
    const auto awaited = _AwaitedByMaker.find(makerAddress);
    if (awaited != _AwaitedByMaker.end() && awaited->second >= MostAwaitedPerAddress)
        return {.Result = rooms::Code(NET_ERROR::SESSION_SERVER_FULL1)};

    // The player whose key made the room is a party of its own across every address it comes from, and stands
    // within its address for its network's share. Only a key shows whose the room is: a short id alone names anyone.
    const std::string account = holder != 0 ? "player:" + std::to_string(holder) : std::string();
    const Party party = account.empty() ? maker : maker.WithAccount(account);

    const uint32_t number = FreeNumber();
    // In a full table an account's surplus gives way before any network's share is weighed: a crowd of networks
    // making rooms with one player's key turns its own rooms over, and takes none of a player within its one.
    if (_Share.Held() >= _Share.Size())
        if (const auto surplus = _Accounts.Surplus(account))
            GiveWay(static_cast<uint32_t>(*surplus), now);
    const FairShare::Admission admission = _Share.Admit(party, number, now);
    if (!admission.Admitted())
        return {.Result = rooms::Code(NET_ERROR::SESSION_SERVER_FULL1)};
    // The heaviest party's idlest room gives way: its members hear that it broke up, as when its host never came.
    if (admission.outcome == FairShare::Admission::Outcome::Displaced)
        GiveWay(static_cast<uint32_t>(admission.displaced), now);
    Room& room = _Rooms[number];
    room.Number = number;
    room.Time = static_cast<uint32_t>(std::time(nullptr));
    room.QuestId = request.questId;
    room.AreaId = request.areaId;
    room.WorldId = request.worldId;
    room.Status = static_cast<CREATE_TYPE>(request.createType) == CREATE_TYPE::RANDOM_MATCHING
                      ? SESSION_STATUS::RANDOM_MATCHING
                      : SESSION_STATUS::SESSIONID_SEARCH;
    room.Type = static_cast<CREATE_TYPE>(request.createType);
    room.MakerAddress = makerAddress;
    room.Maker = maker;
    room.Account = account;
    room.Standing = now;
    _Accounts.Hold(account, number, now);
    room.HostId = NewUserId(room);
    Reserve(room, room.Seats[0],
            {.UserId = room.HostId,
             .ShortId = request.shortId,
             .Holder = holder != 0 ? holder : request.shortId,
             .HasFought = hasFought,
             .ReservedAt = now});
    SetAwaited(room, true);
    return {.UserId = room.HostId,
            .SessionTime = room.Time,
            .SessionId = number,
            .QuestId = room.QuestId,
            .WorldId = room.WorldId};
}

Rooms::Ticket Rooms::Join(const session_wire::SessionRequest& request, uint32_t number, int64_t holder, bool hasFought)
{
    const std::scoped_lock lock(_Lock);
    const auto now = _Now();
    Room* room = nullptr;
    if (number == 0)
    {
        // The open room of the lowest number, of the joiner's quest when it names one: a joiner who names none may take
        // a room of any.
        SweepLapsed(now);
        if (request.questId == 0 && !_Offered.empty())
        {
            room = Find(*_Offered.begin());
        }
        else if (const auto offered = _OfferedByQuest.lower_bound({request.questId, 0});
                 request.questId != 0 && offered != _OfferedByQuest.end() && offered->first == request.questId)
        {
            room = Find(offered->second);
        }
        if (!room)
            return {.Result = rooms::Code(NET_ERROR::SESSION_FIND_SESSIONID_ZERO1)};
    }
    else if (number > HighestNumber || !(room = Find(number)))
    {
        return {.Result = rooms::Code(NET_ERROR::SESSION_NOT_EXIST4)};
    }
    else if (!Prune(*room, now))
    {
        Close(number);
        return {.Result = rooms::Code(NET_ERROR::SESSION_NOT_EXIST4)};
    }
    // A newcomer who was invited can fight only the invitation's quest, with the party lent for it: any other room is
    // one that does not exist for them, rather than one that lets them in and then cannot start their battle.
    if (static_cast<CREATE_TYPE>(request.createType) == CREATE_TYPE::IKINARI_MULTI &&
        room->Type != CREATE_TYPE::IKINARI_MULTI)
        return {.Result = rooms::Code(NET_ERROR::SESSION_NOT_EXIST4)};
    if (room->Status == SESSION_STATUS::PLAYING_GAME || room->Status == SESSION_STATUS::BREAK)
        return {.Result = rooms::Code(NET_ERROR::SESSION_GAME_PLAYED1)};
    const auto seat = std::ranges::find_if(room->Seats, std::not_fn(rooms::IsSeated));
    if (seat == room->Seats.end())
        return {.Result = rooms::Code(NET_ERROR::SESSION_GAME_PLAYED2)};
    Reserve(*room, *seat,
            {.UserId = NewUserId(*room),
             .ShortId = request.shortId,
             .Holder = holder != 0 ? holder : request.shortId,
             .HasFought = hasFought,
             .ReservedAt = now});
    return {.UserId = seat->UserId,
            .SessionTime = room->Time,
            .SessionId = room->Number,
            .QuestId = room->QuestId,
            .WorldId = room->WorldId};
}

std::optional<Keys::Holder> Rooms::HolderOfSeat(uint32_t number, uint32_t time, uint32_t userId) const
{
    const std::scoped_lock lock(_Lock);
    const auto room = _Rooms.find(number);
    if (room == _Rooms.end() || room->second.Time != time || userId == 0)
        return std::nullopt;
    const auto seat = std::ranges::find(room->second.Seats, userId, &Seat::UserId);
    if (seat == room->second.Seats.end() || seat->Send || _Now() - seat->ReservedAt > ReservationLife)
        return std::nullopt;
    return Keys::Holder{.ShortId = seat->Holder, .HasFought = seat->HasFought};
}

std::pair<uint16_t, uint8_t> Rooms::Connect(uint32_t number, uint32_t time, uint32_t userId, Outbox send, Forward pass,
                                            Drop cut, Play play)
{
    const std::scoped_lock lock(_Lock);
    Room* room = Find(number);
    // A reservation that has run out is no longer held, and a room whose host's has is no more.
    if (room && room->Time == time && !Prune(*room, _Now()))
    {
        Close(number);
        room = nullptr;
    }
    Seat* seat = room && room->Time == time ? SeatOf(*room, userId) : nullptr;
    if (!seat && _GivenWay.erase({number, time, userId}) != 0)
        return {rooms::Code(NET_ERROR::CLOSE_SESSION), 0};
    if (!seat || seat->Send)
        return {rooms::Code(NET_ERROR::SESSION_NOT_EXIST2), 0};
    seat->Send = std::move(send);
    seat->Pass = std::move(pass);
    seat->Cut = std::move(cut);
    seat->Playing = std::move(play);
    if (userId == room->HostId)
    {
        SetAwaited(*room, false);
        Stand(*room, _Now() + SeatedStanding);
    }
    Reoffer(*room);
    const auto slot = static_cast<uint8_t>(seat - room->Seats.data());
    session_wire::ConnectSessionResult result{.result = session_wire::Success, .order = slot};
    seat->Send(Stamped(session_wire::Frame(result), MULTI_DATA_TYPE::CONNECT_SESSION_RESULT, *room, userId));
    PushMembers(*room);
    return {session_wire::Success, slot};
}

void Rooms::Leave(uint32_t number, uint32_t userId)
{
    const std::scoped_lock lock(_Lock);
    Room* room = Find(number);
    Seat* seat = room ? SeatOf(*room, userId) : nullptr;
    if (!seat)
        return;
    if (room->Type == CREATE_TYPE::IKINARI_MULTI && room->Status == SESSION_STATUS::PLAYING_GAME && !room->IsEnded)
    {
        const auto now = _Now();
        if (userId == room->StartedHost.UserId)
            EndSudden(*room, now);
        else if (const auto guest = std::ranges::find(room->StartedGuests, userId, &Starter::UserId);
                 guest != room->StartedGuests.end())
            guest->LeftAt = now;
    }
    Vacate(*room, *seat);
}

void Rooms::Vacate(Room& room, Seat& seat)
{
    const uint32_t userId = seat.UserId;
    seat = {};
    const auto next = std::ranges::find_if(room.Seats, [](const Seat& other) { return other.Send != nullptr; });
    if (next == room.Seats.end())
    {
        Close(room.Number);
        return;
    }
    if (room.HostId == userId)
        room.HostId = next->UserId;
    Reoffer(room);
    PushMembers(room);
}

// The host's leaving ends the battle as far as this server can tell; a guest counts if it was there at the start and
// did not leave well before the host.
void Rooms::IndexSudden(const Room& room, bool isListed)
{
    if (room.Type != CREATE_TYPE::IKINARI_MULTI || room.Status != SESSION_STATUS::PLAYING_GAME || room.IsEnded)
        return;
    const auto index = [&](std::set<std::pair<int64_t, uint32_t>>& rooms, int64_t shortId) {
        if (isListed)
            rooms.emplace(shortId, room.Number);
        else
            rooms.erase({shortId, room.Number});
    };
    index(_SuddenByHost, room.StartedHost.ShortId);
    for (const Starter& guest : room.StartedGuests)
    {
        index(_SuddenByGuest, guest.ShortId);
        // Its request runs again once the table's lock is let go of, so it sees the end that follows.
        if (!isListed)
            GuestsAwaitingEnd.Wake(rooms::GuestsWait(guest.ShortId, room.Number));
    }
}

void Rooms::EndSudden(Room& room, Clock::time_point now)
{
    IndexSudden(room, false);
    room.IsEnded = true;
    SuddenEnd end{.Key = (uint64_t{room.Time} << 32) + room.Number, .HostShortId = room.StartedHost.ShortId, .At = now};
    for (const Starter& guest : room.StartedGuests)
    {
        if (!guest.LeftAt || now - *guest.LeftAt <= EndGrace)
            end.Guests.push_back(guest.ShortId);
    }
    ForgetLapsedSuddenEnds(now);
    // A party's newest end is worth more to it than its oldest; an end whose party holds nothing is refused only if
    // every other party holds no more than its share, and then the battle pays no bonus.
    const uint64_t serial = _NextSuddenSerial++;
    const FairShare::Admission admission = _SuddenShare.AdmitReplacingOwn(room.Maker, serial, now);
    if (!admission.Admitted())
        return;
    if (admission.outcome == FairShare::Admission::Outcome::Displaced)
        ForgetSuddenEnd(admission.displaced);
    for (const int64_t guest : end.Guests)
        _SuddenGuestEnds.emplace(guest, end.Key, serial);
    _SuddenEnds.emplace(end.HostShortId, end.Key, serial);
    const size_t guests = end.Guests.size();
    _SuddenRecords.emplace(serial, SuddenRecord{.End = std::move(end), .GuestsToTake = guests});
}

void Rooms::ForgetLapsedSuddenEnds(Clock::time_point now)
{
    while (!_SuddenRecords.empty() && now - _SuddenRecords.begin()->second.End.At > SuddenEndLife)
    {
        const uint64_t serial = _SuddenRecords.begin()->first;
        _SuddenShare.Release(serial);
        ForgetSuddenEnd(serial);
    }
}

void Rooms::ForgetSuddenEnd(uint64_t serial)
{
    const auto record = _SuddenRecords.find(serial);
    if (record == _SuddenRecords.end())
        return;
    const SuddenEnd& end = record->second.End;
    _SuddenEnds.erase({end.HostShortId, end.Key, serial});
    for (const int64_t guest : end.Guests)
        _SuddenGuestEnds.erase({guest, end.Key, serial});
    _SuddenRecords.erase(record);
}

std::optional<Rooms::SuddenEnd> Rooms::TakeNewestSuddenEnd(SuddenIndex& index, int64_t shortId,
                                                           std::span<const uint64_t> keys)
{
    ForgetLapsedSuddenEnds(_Now());
    // The serials grow with time, so the newest is the one of the highest serial. A room's key names one battle, so
    // each key holds one end, or a few when a number came round again within its second.
    const bool isGuests = &index == &_SuddenGuestEnds;
    auto newest = index.end();
    for (const uint64_t key : keys)
    {
        const auto first = index.lower_bound({shortId, key, 0});
        const auto last = index.upper_bound({shortId, key, std::numeric_limits<uint64_t>::max()});
        for (auto entry = first; entry != last; ++entry)
        {
            const bool isOwnRoom = isGuests && _SuddenRecords.at(std::get<2>(*entry)).End.HostShortId == shortId;
            if (!isOwnRoom && (newest == index.end() || std::get<2>(*entry) > std::get<2>(*newest)))
                newest = entry;
        }
    }
    if (newest == index.end())
        return std::nullopt;
    const uint64_t serial = std::get<2>(*newest);
    index.erase(newest);
    SuddenRecord& record = _SuddenRecords.at(serial);
    SuddenEnd taken = record.End;
    if (isGuests)
        --record.GuestsToTake;
    else
        record.IsHostsTaken = true;
    if (record.IsHostsTaken && record.GuestsToTake == 0)
    {
        _SuddenShare.Release(serial);
        _SuddenRecords.erase(serial);
    }
    return taken;
}

// Parked under the table's lock, which the battle's end takes to unlist the guest, so that the end is not missed. The
// wait lasts while the battle is under way: an end of an earlier battle that was not taken ends nothing.
std::optional<uint64_t> Rooms::AwaitSuddenGuestEnd(int64_t guestShortId, std::span<const uint64_t> keys,
                                                   Parking::Resume resume)
{
    const std::scoped_lock lock(_Lock);
    for (const uint64_t key : keys)
    {
        const auto number = static_cast<uint32_t>(key);
        if (const Room* room = _SuddenByGuest.contains({guestShortId, number}) ? Find(number) : nullptr;
            room && room->Time == key >> 32)
            return GuestsAwaitingEnd.Park(rooms::GuestsWait(guestShortId, number), std::move(resume));
    }
    return std::nullopt;
}

std::optional<Rooms::SuddenEnd> Rooms::TakeSuddenGuestEnd(int64_t guestShortId, std::span<const uint64_t> keys)
{
    const std::scoped_lock lock(_Lock);
    return TakeNewestSuddenEnd(_SuddenGuestEnds, guestShortId, keys);
}

std::optional<Rooms::SuddenEnd> Rooms::TakeSuddenEnd(int64_t hostShortId, std::span<const uint64_t> keys)
{
    const std::scoped_lock lock(_Lock);
    const auto now = _Now();
    // The host's report may come before its connection's end has been read.
    for (const uint64_t key : keys)
    {
        const auto number = static_cast<uint32_t>(key);
        if (!_SuddenByHost.contains({hostShortId, number}))
            continue;
        Room& room = _Rooms.at(number);
        if (Seat* host = SeatOf(room, room.StartedHost.UserId); host && host->Send && room.Time == key >> 32)
        {
            EndSudden(room, now);
            if (host->Cut)
                host->Cut();
            Vacate(room, *host);
            break;
        }
    }
    return TakeNewestSuddenEnd(_SuddenEnds, hostShortId, keys);
}

void Rooms::Relay(uint32_t number, uint32_t sender, const std::shared_ptr<const std::vector<uint8_t>>& wire,
                  bool isHostsOnly)
{
    const std::scoped_lock lock(_Lock);
    Room* room = Find(number);
    if (!room || !SeatOf(*room, sender) || (isHostsOnly && room->HostId != sender))
        return;
    for (const Seat& seat : room->Seats)
    {
        if (seat.Pass && seat.UserId != sender)
            seat.Pass(wire, sender);
    }
}

bool Rooms::Start(uint32_t number, uint32_t sender)
{
    const std::scoped_lock lock(_Lock);
    Room* room = Find(number);
    Seat* seat = room ? SeatOf(*room, sender) : nullptr;
    if (!seat)
        return false;
    session_wire::ResultOnly result;
    if (room->HostId != sender)
    {
        result.result = rooms::Code(NET_ERROR::SESSION_STATUS_INCORRECT1);
        seat->Send(Stamped(session_wire::Frame(result), MULTI_DATA_TYPE::GAME_START_RESULT, *room, sender));
        return false;
    }
    // The game ends a battle that starts with its host alone at once, with the error that its session has closed: a
    // room begins only with another member connected, and a host alone is told so and stays in its lobby.
    if (std::ranges::count_if(room->Seats, [](const Seat& member) { return static_cast<bool>(member.Send); }) < 2)
    {
        result.result = rooms::Code(NET_ERROR::CLOSE_SESSION);
        seat->Send(Stamped(session_wire::Frame(result), MULTI_DATA_TYPE::GAME_START_RESULT, *room, sender));
        return false;
    }
    IndexSudden(*room, false);
    room->Status = SESSION_STATUS::PLAYING_GAME;
    Reoffer(*room);
    Stand(*room, _Now() + SeatedStanding);
    if (room->Type == CREATE_TYPE::IKINARI_MULTI)
    {
        room->StartedGuests.clear();
        for (const Seat& member : room->Seats)
        {
            if (!member.Send)
                continue;
            if (member.UserId == sender)
                room->StartedHost = {.UserId = member.UserId, .ShortId = member.ShortId};
            else
                room->StartedGuests.push_back({.UserId = member.UserId, .ShortId = member.ShortId});
        }
        IndexSudden(*room, true);
    }
    // The members whose battle the game API has started already (its starts come after the room's in the game, but
    // nothing holds a client to that) are in play from now on.
    const auto now = _Now();
    for (const Seat& member : room->Seats)
        if (member.Playing && member.PlayUntil > now)
            member.Playing(member.PlayUntil - now);
    SendToAll(*room, Stamped(session_wire::Frame(result), MULTI_DATA_TYPE::GAME_START_RESULT, *room, 0));
    return true;
}

bool Rooms::StartedFor(uint64_t key, int64_t shortId, int32_t questId, Clock::duration age)
{
    const std::scoped_lock lock(_Lock);
    Room* room = Find(static_cast<uint32_t>(key));
    if (shortId == 0 || !room || room->Time != key >> 32 || room->QuestId != questId)
        return false;
    const auto seat = std::ranges::find_if(
        room->Seats, [shortId](const Seat& member) { return member.UserId != 0 && member.ShortId == shortId; });
    if (seat == room->Seats.end())
        return false;
    // The room's first start fixes its battle's end: a battle rolled again under its key (once the game API forgot the
    // first, its life over or its place given up) is fought in the same room, which never goes back to its lobby.
    const auto now = _Now();
    const Clock::duration sinceRoll = std::max(age, Clock::duration::zero());
    const Clock::time_point end = sinceRoll < LongestBattle ? now + (LongestBattle - sinceRoll) : now;
    room->PlayEnd = std::min(room->PlayEnd, end);
    const Clock::duration most = room->PlayEnd - now;
    seat->PlayUntil = most > Clock::duration::zero() ? room->PlayEnd : Clock::time_point::min();
    if (seat->Playing && room->Status == SESSION_STATUS::PLAYING_GAME && most > Clock::duration::zero())
        seat->Playing(most);
    return true;
}

void Rooms::ChangeStatus(uint32_t number, uint32_t sender, uint8_t status)
{
    const std::scoped_lock lock(_Lock);
    Room* room = Find(number);
    Seat* seat = room ? SeatOf(*room, sender) : nullptr;
    if (!seat)
        return;
    const bool isAllowed = room->HostId == sender && room->Status != SESSION_STATUS::PLAYING_GAME &&
                           status <= static_cast<uint8_t>(SESSION_STATUS::BREAK);
    if (isAllowed)
    {
        room->Status = static_cast<SESSION_STATUS>(status);
        Reoffer(*room);
    }
    session_wire::SessionStatusResult result{.result = isAllowed ? session_wire::Success
                                                                 : rooms::Code(NET_ERROR::SESSION_STATUS_INCORRECT1),
                                             .status = static_cast<uint8_t>(room->Status)};
    seat->Send(Stamped(session_wire::Frame(result), MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT, *room, sender));
    if (isAllowed)
        PushMembers(*room);
}

std::optional<int64_t> Rooms::HostOf(uint64_t key, int64_t guestShortId, int32_t questId) const
{
    const std::scoped_lock lock(_Lock);
    const auto found = _Rooms.find(static_cast<uint32_t>(key));
    if (found == _Rooms.end() || found->second.Time != key >> 32 || found->second.QuestId != questId)
        return std::nullopt;
    const Room& room = found->second;
    const auto host = std::ranges::find(room.Seats, room.HostId, &Seat::UserId);
    const bool isGuest = std::ranges::any_of(room.Seats, [&](const Seat& seat) {
        return rooms::IsSeated(seat) && seat.UserId != room.HostId && seat.ShortId == guestShortId;
    });
    if (host == room.Seats.end() || !isGuest || host->ShortId == guestShortId)
        return std::nullopt;
    return host->ShortId;
}

std::optional<bool> Rooms::HoldsSeatIn(uint64_t key, int64_t shortId) const
{
    const std::scoped_lock lock(_Lock);
    const auto found = _Rooms.find(static_cast<uint32_t>(key));
    if (found == _Rooms.end() || found->second.Time != key >> 32)
        return std::nullopt;
    return shortId != 0 && std::ranges::any_of(found->second.Seats, [shortId](const Seat& seat) {
               return rooms::IsSeated(seat) && seat.ShortId == shortId;
           });
}

// Only the members that have connected are listed: a reservation is not yet in the room.
void Rooms::PushMembers(const Room& room)
{
    session_wire::SessionMembers members{.hostid = room.HostId, .status = static_cast<uint8_t>(room.Status)};
    for (size_t slot = 0; slot < room.Seats.size(); ++slot)
    {
        if (room.Seats[slot].Send)
        {
            members.userid[slot] = room.Seats[slot].UserId;
            members.shortid[slot] = room.Seats[slot].ShortId;
        }
    }
    SendToAll(room, Stamped(session_wire::Frame(members), MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT, room, 0));
}

void Rooms::SendToAll(const Room& room, SocketData frame)
{
    for (const Seat& seat : room.Seats)
    {
        if (seat.Send)
        {
            frame.setUserId(seat.UserId);
            seat.Send(frame);
        }
    }
}

SocketData Rooms::Stamped(SocketData frame, MULTI_DATA_TYPE kind, const Room& room, uint32_t userId)
{
    frame.setDataType(session_wire::SystemType(kind));
    frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
    frame.setNetworkId(MULTI_DATA::NETWORK_ID_MATCHING);
    frame.setUserId(userId);
    frame.setSessionTime(room.Time);
    frame.setSessionId(room.Number);
    return frame;
}

} // namespace server::multi
