/*
 * Registers small general records, such as a lone id, a count or an error answer. Empty is given
 * no FIELDS argument, as it has no members. RewardData has an entry of its own beside
 * PointRewardReceiveReply, which holds a list of them.
 */
#include "net/api/records/CommonRecords.h"

REFLECT(api::Empty, void);
REFLECT(api::ErrorEnvelope, void, FIELDS(is_error, code, reason));
REFLECT(api::QuestId, void, FIELDS(quest_id));
REFLECT(api::WorldIds, void, FIELDS(world_ids));
REFLECT(api::CharacterId, void, FIELDS(character_player_character_id));
REFLECT(api::CountReply, void, FIELDS(count));
REFLECT(api::RemainSecondsReply, void, FIELDS(remain_seconds));
REFLECT(api::StaminaReply, void, FIELDS(from_stamina, to_stamina));
REFLECT(api::NewRewardIdsReply, void, FIELDS(new_reward_ids));
REFLECT(api::PointRewardListReply, void, FIELDS(received_rewards, unreceived_rewards, master_reward_ids));
REFLECT(api::RewardData, void, FIELDS(id, reward_id));
REFLECT(api::PointRewardReceiveReply, void, FIELDS(received_rewards));
