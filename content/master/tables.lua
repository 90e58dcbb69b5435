-- Gives every master table its file, with or without rows. The rows are added beside the features that need them;
-- src/masterdata/tables/ has their fields.

local tables = {
    banner = { 'banner', 'banner_conquest' },
    book = { 'book', 'book_voice' },
    change_item = { 'change_item', 'require_materials' },
    character = {
        'character', 'character_identity', 'level', 'evolve_required_material', 'sphere', 'sphere_effect',
        'sphere_required_material', 'sphere_required_material_base', 'sphere_required_coin_base',
        'luck_required_material', 'cutin_demo', 'secret_note_character', 'secret_note_group', 'secret_note_lot',
        'secret_note_material', 'limitbreak_character', 'limitbreak_sphere', 'limitbreak_sphere_effect',
        'limitbreak_sphere_required_duplicate_point_base', 'limitbreak_sphere_required_material',
        'limitbreak_sphere_required_material_base', 'duplicate_point_required_material',
    },
    conversation = { 'conversation_info' },
    daily_mission = { 'daily_mission', 'daily_mission_reward' },
    defence_raid = { 'quest_world', 'quest', 'defence_raid', 'boss_beat_count_self_reward', 'bonus_character' },
    ['defence_raid/box'] = { 'box', 'box_lot', 'box_group' },
    equipment = { 'equipment_abstract_info', 'equipment', 'equipment_limit', 'required_material' },
    ['gacha/v2'] = { 'gacha', 'gacha_normal', 'gacha_step', 'gacha_add_reward', 'gacha_top', 'gacha_info' },
    help = { 'help' },
    item = { 'item' },
    link = { 'link' },
    login_bonus = { 'login_bonus', 'reward_group' },
    mission = { 'mission', 'mission_reward' },
    panel_mission = { 'panel_mission', 'panel_complete_reward', 'mission_group', 'mission_reward' },
    player = { 'rank' },
    quest = {
        'boss_message', 'boss_message_info', 'event_quest_condition', 'event_time_condition', 'enemy', 'enemy_info',
        'om', 'world', 'area', 'quest', 'event_world', 'event_area', 'event_quest', 'dungeon_world', 'dungeon_quest',
        'dungeon_quest_condition', 'reward_group', 'event_reward_group', 'dungeon_quest_new_reward_group',
        'dungeon_quest_new_reward_lot', 'restriction', 'job_restriction_group', 'race_restriction_group',
    },
    raid = { 'quest_world', 'raid', 'quest', 'point_reward', 'bonus_order', 'bounus_character', 'monster_point' },
    shop = { 'article', 'content', 'product' },
    skill = { 'ability_param', 'ability', 'passive_skill', 'normal_skill', 'active_skill', 'enemy_skill', 'om_skill' },
    tips = { 'tips' },
    tutorial = { 'tutorial_message', 'tutorial_message_info', 'part_tutorial' },
    vsplayer = {
        'quest_world', 'condition', 'vsplayer', 'rank_reward_group', 'rank', 'job_restriction_group',
        'race_restriction_group', 'quest',
    },
    vsraid = {
        'quest_world', 'vsraid', 'quest', 'point_reward', 'ranking_reward', 'bonus_order', 'bounus_character',
        'monster_point',
    },
}

-- The tables that no content fills yet, declared with the fields that their rows will have, so that the first row is
-- held as every other table's is.
local m = require('materials')
local EFFECT_PRICE = { effect_type = { 'whole', values = { 1, 2, 3, 5, 7, 8, 10 } }, effect_value = { 'whole', min = 0 }, cost_level = { 'whole', min = 1 } }
declare_master('character/sphere_required_material_base', merge(m.FIELDS, EFFECT_PRICE))
declare_master('character/sphere_required_coin_base', merge(EFFECT_PRICE, { count = { 'whole', min = 1 } }))
declare_master('character/limitbreak_sphere_required_material_base', merge(m.FIELDS, EFFECT_PRICE, { job_type_id = { 'whole', min = 1, max = 8 } }))
declare_master('equipment/equipment_limit', {
    equipment_id = { 'whole', ref = 'equipment/equipment' }, race_id = { 'whole', min = 0, max = 3, optional = true },
    identity_id = { 'whole', min = 0, optional = true },
})
declare_master('quest/event_area', {
    world_id = { 'whole', ref = 'quest/event_world' }, name = 'text', pre_area_id = { 'whole', ref = 'quest/event_area', none = 0, optional = true },
    difficulty_desc = { 'text', optional = true }, icon_index = { 'whole', min = 0, optional = true },
})
declare_master('quest/race_restriction_group', { race_restriction_group_id = { 'whole', min = 1 }, race_id = { 'whole', min = 1, max = 3 } })
declare_master('quest/dungeon_quest_condition', merge(m.FIELDS, { event_quest_id = { 'whole', min = 1 }, rank = { 'whole', min = 0, optional = true } }))

for folder, names in pairs(tables) do
    for _, name in ipairs(names) do master_rows(folder .. '/' .. name, {}) end
end
