#pragma once

#include "net/api/ApiRequest.h"

#include "net/api/records/AccountRecords.h"
#include "net/api/records/RequiredMembers.h"
#include <algorithm>
#include <array>
#include <string_view>

class PacketObjectAuthRegister
    : public ApiRequest<"/auth/register", api::RegisterSend, api::RegisterReply, packet::None>
{
};

class PacketObjectAuthAccessToken
    : public ApiRequest<"/auth/accesstoken", api::AccessTokenSend, api::AccessTokenReply, packet::ProcessError>
{
};

class PacketObjectPlayerSignin
    : public ApiRequest<"/api/player/signin", api::Empty, api::SigninReply, packet::Auth | packet::ProcessError>
{
};

class PacketObjectPlayerSignup
    : public ApiRequest<"/api/player/signup", api::SignupSend, api::SignupReply, packet::Auth | packet::ProcessError>
{
};

class PacketObjectDlcLocations
    : public ApiRequest<"/dlc/locations", api::Empty, api::LocationsReply, packet::Auth | packet::Get>
{
};

class PacketObjectAuthEmailRegister
    : public ApiRequest<"/auth/email/register", api::EmailRegisterSend, api::EmailRegisterReply, packet::AccountLink>
{
};

class PacketObjectAuthEmailMigrate
    : public ApiRequest<"/auth/email/migrate", api::MigrateSend, api::MigrateReply, packet::AccountLink>
{
};

class PacketObjectAuthVelmarMembersMigrate
    : public ApiRequest<"/auth/velmarmembers/migrate", api::MigrateSend, api::MigrateReply, packet::AccountLink>
{
};

class PacketObjectVelmarMembersConnect : public ApiRequest<"/api/velmarmembers/connect", api::MembersConnectSend,
                                                           api::MembersConnectReply, packet::Auth | packet::AccountLink>
{
};

class PacketObjectVelmarMembersStatus : public ApiRequest<"/api/velmarmembers/status", api::MembersStatusSend,
                                                          api::MembersStatusReply, packet::Auth | packet::AccountLink>
{
};

class PacketObjectPlayerRealTimeInfo
    : public ApiRequest<"/api/player/real_time_info", api::Empty, api::RealTimeInfoReply>
{
protected:
    // The player, when it comes, replaces the one the game knows: without their rank or purse it would empty them.
    bool _ParseFromJson(const engine::Json& json) override
    {
        return ApiRequest::_ParseFromJson(json) &&
               (!ReceiveData->player ||
                HasMembers(json, {"player.id", "player.rank", "player.total_rank_exp", "player.gold",
                                  "player.paid_coin", "player.free_coin", "player.party_number"}));
    }
};

class PacketObjectHomeHome : public ApiRequest<"/api/home/home", api::Empty, api::HomeReply>
{
protected:
    // Whatever else it lacks, a home answer always describes the player and what they hold, which it replaces whole:
    // one without its items would empty the player's bag, and a party without its number would leave the player none.
    // Each character and piece comes with the figures by which it fights and grows. Banners, the sudden-multiplayer
    // count and the player's tallies may go.
    bool _ParseFromJson(const engine::Json& json) override
    {
        static const required_members::Places holdings = required_members::Joined(
            {required_members::OwnCharacter("characters[]."), required_members::Equipment("equipments[].")});
        return ApiRequest::_ParseFromJson(json) && ReceiveData->player.has_value() && HasMembers(json, holdings) &&
               HasMembers(json, {"player.id",
                                 "player.rank",
                                 "player.total_rank_exp",
                                 "player.gold",
                                 "player.paid_coin",
                                 "player.free_coin",
                                 "player.party_number",
                                 "characters",
                                 "characters[].id",
                                 "equipments",
                                 "equipments[].id",
                                 "items",
                                 "items[].material_type",
                                 "items[].material_id",
                                 "items[].count",
                                 "active_vips",
                                 "active_vips[].id",
                                 "parties",
                                 "parties[].number",
                                 "parties[].position",
                                 "parties[].character_player_character_id"});
    }
};

class PacketObjectTutorialHome : public ApiVariant<"/api/tutorial/home", PacketObjectHomeHome>
{
};

class PacketObjectSuddenlyMultiHome : public ApiVariant<"/api/suddenly_multi/home", PacketObjectHomeHome>
{
};

class PacketObjectHomeEachTimeHome : public ApiRequest<"/api/home/each_time_home", api::Empty, api::EachTimeHomeReply>
{
};

class PacketObjectSuddenlyMultiFinish
    : public ApiRequest<"/api/suddenly_multi/finish", api::SuddenlyMultiFinishSend, api::SuddenlyMultiFinishReply>
{
};

class PacketObjectInfoList : public ApiRequest<"/api/info/list", api::Empty, api::InfoListReply>
{
public:
    using Info = api::Info;
};

class PacketObjectMultiServerActiveMatchingHost
    : public ApiRequest<"/api/multi_server/active_matching_host", api::Empty, api::MatchingHostReply>
{
protected:
    // Without its address, port or keys the answer names no server that a room could be made on: waiting out a
    // connection to nowhere would only end in a time-out.
    bool _ParseFromJson(const engine::Json& json) override
    {
        return ApiRequest::_ParseFromJson(json) && HasMembers(json, {"value", "host", "port", "first", "second"});
    }
};
