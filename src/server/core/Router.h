#pragma once

#include "server/core/Call.h"
#include "server/core/JsonText.h"

namespace server
{

// Who may call a route.
enum class Access
{
    Anyone,
    // A device with a valid token, signed up or not.
    Device,
    Player,
};

// The game API's paths and their handlers. A handler takes the call and, if it needs it, the send record; it returns
// the receive record, or nothing for the answer that carries no data.
class Router
{
public:
    using Handler = std::function<std::string(Call& call, const std::string& body)>;

    struct Route
    {
        Handler Handle;
        server::Access Access;
        bool IsRepeatable = false;
        bool IsStart = false;
    };

    template <class Reply, class Send>
    void Add(const std::string& path, Reply (*handler)(Call&, const Send&), Access access = Access::Player)
    {
        const auto handle = [handler](Call& call, const std::string& body) {
            Send send;
            Require(ReadSent(body, send), code::BadRequest, "The body is not this request's record.");
            return Answer([&] { return handler(call, send); });
        };
        _Routes.emplace(path, Route{handle, access});
    }

    template <class Reply>
    void Add(const std::string& path, Reply (*handler)(Call&), Access access = Access::Player)
    {
        const auto handle = [handler](Call& call, const std::string& body) {
            const auto send = ParseSent(body);
            Require(send && send->IsObject(), code::BadRequest, "The body is not a record.");
            return Answer([&] { return handler(call); });
        };
        _Routes.emplace(path, Route{handle, access});
    }

    // For a request that uses something up and has no transaction id: its last answer is kept in case it was lost.
    template <class Handle>
    void AddRepeatable(const std::string& path, Handle handler)
    {
        Add(path, handler);
        _Routes.at(path).IsRepeatable = true;
    }

    // A quest start, which pays for a battle and has no transaction id: sent again as it stood while the player is
    // still as it left them, it is answered with the battle that it started.
    template <class Handle>
    void AddStart(const std::string& path, Handle handler)
    {
        Add(path, handler);
        _Routes.at(path).IsStart = true;
    }

    // A list that has nothing in it.
    template <class Reply>
    void AddEmpty(const std::string& path)
    {
        Add(path, +[](Call&) { return Reply(); });
    }

    // Requests of a feature that is not open, each named by what follows the prefix.
    void AddClosed(const std::string& prefix, std::initializer_list<const char*> names,
                   const char* errorCode = code::NotOpen, Access access = Access::Device)
    {
        const auto refuse = [errorCode](Call&, const std::string&) -> std::string {
            throw Refusal{errorCode, "This is not open."};
        };
        for (const char* name : names)
            _Routes.emplace(prefix + name, Route{refuse, access});
    }

    const Route* Find(const std::string& path) const
    {
        const auto found = _Routes.find(path);
        return found == _Routes.end() ? nullptr : &found->second;
    }

private:
    template <class Run>
    static std::string Answer(Run run)
    {
        if constexpr (std::is_void_v<decltype(run())>)
        {
            run();
            return R"(["OK"])";
        }
        else
            return ToText(run());
    }

    std::map<std::string, Route> _Routes;
};

// Each area of the server adds its own routes.
void AddAccountRoutes(Router& router);
void AddMigrationRoutes(Router& router);
void AddMembershipRoutes(Router& router);
void AddChargeRoutes(Router& router);
void AddHomeRoutes(Router& router);
void AddPartyRoutes(Router& router);
void AddEquipmentRoutes(Router& router);
void AddCharacterRoutes(Router& router);
void AddQuestListRoutes(Router& router);
void AddBattleRoutes(Router& router);
void AddMultiRoutes(Router& router);
void AddSuddenMultiRoutes(Router& router);
void AddFriendRoutes(Router& router);
void AddRewardRoutes(Router& router);
void AddBookRoutes(Router& router);
void AddMissionRoutes(Router& router);
void AddPanelMissionRoutes(Router& router);
void AddExchangeRoutes(Router& router);
void AddGachaRoutes(Router& router);
void AddShopRoutes(Router& router);
void AddEventRoutes(Router& router);
void AddRaidRoutes(Router& router);
void AddRankingRoutes(Router& router);
void AddDefenceRaidRoutes(Router& router);
void AddArenaRoutes(Router& router);
void AddClosedRoutes(Router& router);
void AddDebugRoutes(Router& router);

} // namespace server
