/*
 * Tells reflection which members belong to each account, sign-in, migration, membership, home and
 * notice record of the header. Each entry names the record, then void because none of these
 * records extends another, then its members. A member added to a struct stays unknown to
 * reflection until it is named here as well.
 */
#include "net/api/records/AccountRecords.h"

REFLECT(api::RegisterSend, void, FIELDS(udid, idfa, idfv, secret_key));
REFLECT(api::RegisterReply, void, FIELDS(device_id));
REFLECT(api::AccessTokenSend, void, FIELDS(device_id, idfa, idfv, secret_key));
REFLECT(api::AccessTokenReply, void, FIELDS(access_token, expires_in));
REFLECT(api::SigninReply, void, FIELDS(last_signed_in_at, is_tutorial_clear, is_suddenly_multi_clear));
REFLECT(api::SignupSend, void, FIELDS(name, is_tutorial_clear, device_id));
REFLECT(api::SignupReply, void, FIELDS(player_id, is_created));
REFLECT(api::LocationsReply, void, FIELDS(urls));
REFLECT(api::EmailRegisterSend, void, FIELDS(disable_validation_email, email, password, device_id, secret_key));
// is_success is text in this reply, whereas the membership replies hold a bool of the same name,
// so it can't be tested the same way.
REFLECT(api::EmailRegisterReply, void, FIELDS(is_success));
REFLECT(api::MigrateSend, void, FIELDS(email, password, device_id, secret_key));
REFLECT(api::MigrateReply, void, FIELDS(old_device_id));
REFLECT(api::MigrationErrorReason, void, FIELDS(device_id, secret_key, email, password));
REFLECT(api::MigrationError, void, FIELDS(is_error, is_valid_error, code, expires_in, trial_counter, reason));
// reason is a plain bool here but a nested record in MigrationError, so the two error types are
// not interchangeable.
REFLECT(api::MembersError, void, FIELDS(is_error, is_success, code, reason));
REFLECT(api::MembersConnectSend, void, FIELDS(email, password, mail_receive, player_id));
REFLECT(api::MembersConnectReply, void, FIELDS(is_success));
REFLECT(api::MembersStatusSend, void, FIELDS(player_id));
REFLECT(api::MembersStatusReply, void, FIELDS(is_success, email));
REFLECT(api::RealTimeInfoReply, void, FIELDS(player));
REFLECT(api::HomeReply, void,
        FIELDS(player, characters, equipments, items, active_vips, parties, banner_ids, banner_conquest_ids,
               remain_suddenly_multi_count));
REFLECT(api::EachTimeHomeReply, void, FIELDS(is_login_bonus));
REFLECT(api::SuddenlyMultiFinishSend, void, FIELDS(is_host, count));
REFLECT(api::SuddenlyMultiFinishReply, void, FIELDS(reward_count));
REFLECT(api::Info, void, FIELDS(id, url));
// urls holds Info records, each with an id, not bare strings as in LocationsReply.
REFLECT(api::InfoListReply, void, FIELDS(urls));
REFLECT(api::MatchingHostReply, void, FIELDS(value, host, port, first, second));
