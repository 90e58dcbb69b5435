#include "engine/platform/Digest.h"
#include "engine/platform/Strings.h"
#include "net/api/records/AccountRecords.h"
#include "server/core/Router.h"
#include "server/missions/MissionProgress.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"

namespace server
{
namespace account_routes
{

constexpr int TokenLifetimeSeconds = 24 * 60 * 60;
constexpr size_t ShortestSecret = 16;
constexpr size_t LongestName = 10;
// Nine digits. The players that the server makes up have fewer.
constexpr int64_t FirstShortId = 100'000'000;
constexpr int64_t ShortIdCount = 900'000'000;

[[noreturn]] void RefusePace(const std::string& made)
{
    throw Refusal{code::Busy, "This address has asked for many new " + made + " of late; try again later.",
                  status::Unavailable};
}

// One more row of something that clients make: within the client's own pace at every level of its party, and within
// its share of what all clients together make in a while. A refusal by either spends nothing of the other, and says
// which refused: the client's own pace, or the pool of all clients, whose bounds `pooled` states.
// The pool's share may be judged for a device or a player within its address: `account` names it. One `beyondPace`
// takes a turn of the client's pace if one is left, and is judged by the pool alone if not. The place taken in the
// pool, for `GrowthPool::GiveBack`.
uint64_t TakeGrowth(Call& call, NestedAllowance& pace, GrowthPool& pool, const std::string& made,
                    const std::string& pooled, const std::string& account = "", bool beyondPace = false)
{
    const Party party = call.Party();
    const bool paced = pace.Take(party, call.Seconds());
    if (!paced && !beyondPace)
        RefusePace(made);
    if (const uint64_t place = pool.Take(account.empty() ? party : party.WithAccount(account), call.Seconds()))
        return place;
    if (paced)
        pace.GiveBack(party);
    throw Refusal{code::Busy, "Many new " + made + " have been made of late: " + pooled + "; try again later.",
                  status::Unavailable};
}

// A new device grows no player yet, and may never: the game registers one on its first start, before the player
// chooses between a new game and taking a player over by a migration code. So it is held back by its address's pace,
// by its share of the devices that all clients make in a minute, and by the devices without a player that the file
// keeps, which their networks share; it takes its place among the new accounts of all clients when it signs up, so
// that a crowd that holds those leaves a player moving to a new phone its move. The minute's devices are too few to
// fill the file with devices too young to give way, so a crowd cannot hold it for others. A registration that the full
// file refuses gives its place of the minute back, since it made nothing: else a crowd of networks refused by the file
// would hold the minute's places against newcomers that the file would take. It keeps its turn of the address's pace,
// so that those refusals, each a write of the one writer, come no faster than its pace allows.
api::RegisterReply Register(Call& call, const api::RegisterSend& send)
{
    Require(send.secret_key.size() >= ShortestSecret, code::BadRequest, "The secret key is too short.");
    // A device that registers again is told its id whatever its address has made.
    if (const auto known = call.Store.DeviceOfSecret(send.secret_key))
        return {*known};
    const uint64_t place = TakeGrowth(call, call.Bounds.NewDevices, call.Bounds.DevicesThisMinute, "devices",
                                      "all clients together make a minute's worth at most, each network its share");
    return {call.Store.RegisterDevice(send.secret_key, call.Address, call.Seconds(),
                                      [&minute = call.Bounds.DevicesThisMinute, place] { minute.GiveBack(place); })};
}

api::AccessTokenReply AccessToken(Call& call, const api::AccessTokenSend& send)
{
    if (!call.Store.IsDeviceSecret(send.device_id, send.secret_key))
        throw Refusal{code::Unauthorized, "The device is unknown.", status::Unauthorized};
    // A device's own bound first, so that a device that asks in a loop spends nothing of its address's; a refusal by
    // the address or by all devices' pool spends nothing of the device's. A device idle for a while is not held back
    // by what the others behind its address have spent, once: its turn is taken in the same step as it is found idle,
    // so that of many requests at once only one is issued beyond its address's pace.
    const Allowance::Turn turn = call.Bounds.TokensPerDevice.TakeAfterIdle(send.device_id, call.Seconds());
    const bool idle = turn == Allowance::Turn::TakenAfterIdle;
    if (turn == Allowance::Turn::Refused)
        throw Refusal{code::Busy, "This device has been issued many tokens of late; try again later.",
                      status::Unavailable};
    try
    {
        TakeGrowth(call, call.Bounds.Tokens, call.Bounds.TokensThisMinute, "tokens",
                   "all devices together are issued a minute's worth, each party its share", "device:" + send.device_id,
                   idle);
    }
    catch (const Refusal&)
    {
        call.Bounds.TokensPerDevice.GiveBack(send.device_id, turn, call.Seconds());
        throw;
    }
    return {call.Store.IssueToken(send.device_id, call.Seconds(), TokenLifetimeSeconds), TokenLifetimeSeconds};
}

api::LocationsReply Locations(Call& call)
{
    return {{call.BaseUrl + "/content/" + call.Operation.ContentVersion}};
}

api::SigninReply Signin(Call& call)
{
    // The game takes a bare 403, and nothing else, as the cue to sign up.
    if (!call.Account)
        throw Refusal{.Status = status::Forbidden};

    Player& player = call.Me();
    const api::SigninReply reply = {player.LastLoginAt.empty() ? api::NoTime : player.LastLoginAt,
                                    player.IsTutorialClear, player.IsSuddenMultiClear};
    const engine::DateTime lastDay = api::TimeOrEarliest(player.LastLoginAt).Date();
    if (lastDay < call.Now.Date())
    {
        int& streak = player.Account.continuous_login_count;
        streak = lastDay.AddDays(1) == call.Now.Date() ? streak + 1 : 1;
        ++player.Account.total_login_count;
    }
    player.LastLoginAt = call.Now.ToString();
    StartMissionDay(call);
    return reply;
}

// Marks that turn the direction of the text around them, and so could make a name read as another.
bool IsDirectionControl(char32_t letter)
{
    return letter == U'\u061C' || letter == U'\u200E' || letter == U'\u200F' ||
           (letter >= U'\u202A' && letter <= U'\u202E') || (letter >= U'\u2066' && letter <= U'\u2069');
}

// Letters that show nothing: spaces, joiners, fillers and selectors. A name of these alone would look empty.
bool IsInvisible(char32_t letter)
{
    constexpr std::pair<char32_t, char32_t> Ranges[] = {
        {U' ', U' '},           {U'\u00A0', U'\u00A0'},         {U'\u00AD', U'\u00AD'},
        {U'\u034F', U'\u034F'}, {U'\u115F', U'\u1160'},         {U'\u17B4', U'\u17B5'},
        {U'\u180B', U'\u180E'}, {U'\u2000', U'\u200F'},         {U'\u2028', U'\u202F'},
        {U'\u205F', U'\u206F'}, {U'\u2800', U'\u2800'},         {U'\u3000', U'\u3000'},
        {U'\u3164', U'\u3164'}, {U'\uFE00', U'\uFE0F'},         {U'\uFEFF', U'\uFEFF'},
        {U'\uFFA0', U'\uFFA0'}, {U'\U000E0000', U'\U000E0FFF'},
    };
    return std::ranges::any_of(Ranges,
                               [letter](const auto& range) { return letter >= range.first && letter <= range.second; });
}

// Other players see the name, so it holds no control characters and nothing that could be read as a text tag.
bool IsGoodName(const std::string& name)
{
    const auto isForbidden = [](char32_t letter) {
        return letter < U' ' || (letter >= 0x7F && letter < 0xA0) || letter == U'<' || letter == U'>' ||
               letter == U'\uFFFD' || IsDirectionControl(letter);
    };
    const std::u32string letters = engine::utf8::Decode(name);
    return letters.size() <= LongestName && std::ranges::none_of(letters, isForbidden) &&
           !std::ranges::all_of(letters, IsInvisible);
}

// `refused` runs when the player cannot be written after all.
void CreatePlayer(Call& call, const std::string& name, std::function<void()> refused)
{
    int64_t shortId = 0;
    do
        shortId = FirstShortId + call.Dice.Below(ShortIdCount);
    while (call.Store.PlayerByShortId(shortId));

    const StartRow& start = call.Tables.Start;
    call.Account = MakePlayer(call, engine::NewGuid(), shortId, name, start.characters);
    Player& player = call.Me();
    player.Account.gold = start.gold;
    player.Account.free_coin = start.free_coin;
    for (const Reward& reward : start.belongings)
        Grant(call, reward);
    for (const Reward& reward : start.presents)
        AddPresent(player, reward, start.present_message, call.Now, PresentLifetime);
    call.Store.AddPlayer(player.Account.id, shortId, call.DeviceId, call.Address, ToText(player), call.Seconds(),
                         std::move(refused));
}

// For a device that has a player already, this is a rename. A sign-up that the full file of players who never fought
// refuses, or that is not written for any other reason, gives its places of the minute and the hour back, since it made
// nothing: else a crowd of networks, each at its share of the file, would hold them against newcomers that the file
// would take. It keeps its turn of the address's pace, as a refused registration does.
api::SignupReply Signup(Call& call, const api::SignupSend& send)
{
    Require(IsGoodName(send.name), code::BadName, "The name cannot be used.");
    const bool isNew = !call.Account;
    if (isNew)
    {
        const uint64_t place =
            TakeGrowth(call, call.Bounds.NewPlayers, call.Bounds.PlayersThisHour, "players",
                       "all clients together make a minute's worth at most, each network its share of the minute's "
                       "and the hour's");
        CreatePlayer(call, send.name, [&pool = call.Bounds.PlayersThisHour, place] { pool.GiveBack(place); });
    }
    call.Me().Account.name = send.name;
    call.Me().IsTutorialClear |= send.is_tutorial_clear;
    return {call.Me().Account.id, isNew};
}

} // namespace account_routes

void AddAccountRoutes(Router& router)
{
    using namespace account_routes;
    router.Add("/auth/register", Register, Access::Anyone);
    router.Add("/auth/accesstoken", AccessToken, Access::Anyone);
    router.Add("/dlc/locations", Locations, Access::Device);
    router.Add("/api/player/signin", Signin, Access::Device);
    router.Add("/api/player/signup", Signup, Access::Device);
}

} // namespace server
