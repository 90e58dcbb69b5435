#include "masterdata/tables/TextTables.h"

REFLECT(MasterDataBookBookRow, void, FIELDS(id, book_type, book_id, is_visible, camera_height, camera_angle, cv_name));
REFLECT(MasterDataBookBookVoiceRow, void, FIELDS(id, book_type, book_id, voice));
REFLECT(MasterDataLinkLinkRow, void, FIELDS(id, link_type, url, link_tytle));
REFLECT(MasterDataHelpHelpRow, void, FIELDS(id, view_position, title, help_type, url, web_title));
REFLECT(MasterDataTipsTipsRow, void,
        FIELDS(id, image_size, image_id, x_offset, y_offset, scale_offset, text, font_size, tips_type));
REFLECT(MasterDataTutorialMessageRow, void, FIELDS(id, scene_id, character_id, message, name));
REFLECT(MasterDataTutorialMessageInfoRow, void, FIELDS(id, scene_id));
REFLECT(MasterDataTutorialPartTutorialRow, void, FIELDS(id, tutorial_id, title, judge, help_id));
REFLECT(MasterDataConversationInfoRow, void,
        FIELDS(id, scene_id, call_id, view_count, battle_quest_category, battle_quest_target_id, defenseraid_world_id,
               defenseraid_boss_level, raid_world_id, raid_reward_point));
