#pragma once

#include "net/api/records/CommonRecords.h"

namespace api
{

struct RegisterSend
{
    std::string udid;
    std::string idfa;
    std::string idfv;
    std::string secret_key;
};

struct RegisterReply
{
    std::string device_id;
};

struct AccessTokenSend
{
    std::string device_id;
    std::string idfa;
    std::string idfv;
    std::string secret_key;
};

struct AccessTokenReply
{
    std::string access_token;
    int expires_in = 0; // Seconds.
};

struct SigninReply
{
    std::string last_signed_in_at;
    bool is_tutorial_clear = false;
    bool is_suddenly_multi_clear = false;
};

struct SignupSend
{
    std::string name;
    bool is_tutorial_clear = false;
    std::string device_id;
};

struct SignupReply
{
    std::string player_id;
    bool is_created = false;
};

struct LocationsReply
{
    std::vector<std::string> urls; // Each ends in the content version that it serves.
};

struct EmailRegisterSend
{
    bool disable_validation_email = true;
    std::string email;
    std::string password;
    std::string device_id;
    std::string secret_key;
};

struct EmailRegisterReply
{
    std::string is_success;
};

struct MigrateSend
{
    std::string email;
    std::string password;
    std::string device_id;
    std::string secret_key;
};

struct MigrateReply
{
    std::string old_device_id;
};

// Which inputs of a migration request the server found unfit; an empty text means that one was fine.
struct MigrationErrorReason
{
    std::string device_id;
    std::string secret_key;
    std::string email;
    std::string password;
};

// The error of the migration-code requests: a validation failure with its reasons, or a code with its figures.
struct MigrationError
{
    bool is_error = true;
    bool is_valid_error = false;
    std::string code;
    int expires_in = 0;    // Seconds until a lock ends.
    int trial_counter = 0; // Wrong tries so far.
    MigrationErrorReason reason;
};

// The error of the membership-account requests, with the membership service's code.
struct MembersError
{
    bool is_error = true;
    bool is_success = false;
    std::string code;
    bool reason = false;
};

struct MembersConnectSend
{
    std::string email;
    std::string password;
    bool mail_receive = false;
    std::string player_id;
};

struct MembersConnectReply
{
    bool is_success = false;
};

struct MembersStatusSend
{
    std::string player_id;
};

struct MembersStatusReply
{
    bool is_success = false;
    std::string email;
};

struct RealTimeInfoReply
{
    std::optional<PacketObjectDataPlayer> player;
};

struct HomeReply
{
    std::optional<PacketObjectDataPlayer> player;
    std::vector<PacketObjectDataCharacter> characters;
    std::vector<PacketObjectDataEquipment> equipments;
    std::vector<PacketObjectDataItem> items;
    std::vector<PacketObjectDataActiveVipCourse> active_vips;
    std::vector<PacketObjectDataParty> parties;
    std::vector<int> banner_ids;
    std::vector<int> banner_conquest_ids;
    int remain_suddenly_multi_count = 0;
};

struct EachTimeHomeReply
{
    bool is_login_bonus = false;
};

struct SuddenlyMultiFinishSend
{
    bool is_host = false;
    int count = 0; // The number of guests.
};

struct SuddenlyMultiFinishReply
{
    int reward_count = 0;
};

// A notice to show at login.
struct Info
{
    int id = 0;
    std::string url;
};

struct InfoListReply
{
    std::vector<Info> urls;
};

struct MatchingHostReply
{
    std::string value; // The key that the matching server asks for.
    std::string host;
    int port = 0;
    uint32_t first = 0; // The key that scrambles multiplayer frames.
    uint32_t second = 0;
};

} // namespace api
