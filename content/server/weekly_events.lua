-- The raid, the ranking event and the defence raid. Each is held again every week (the server rolls their periods with
-- its clock), and their quests are numbered from 1, since their pictures are taken by that number. The file comes after the other
-- quests', so that the enemies made for them keep their ids.
local conversation = require('story.conversation')
local fields = require('fields')
local m = require('materials')
local rows = require('relations')
local waves = require('story.waves')

local PERSONAL, GLOBAL = 1, 2
local COMBO, SMASH, DAMAGE, BACK_ATTACK, USE_MAGIC, KILL_ONCE, AILMENT, BOSS_DOWN, WEAK_POINT = 1, 2, 3, 4, 5, 6, 7, 8, 9
local C, B, A, S = 1, 2, 3, 4
local DRAKE, WYRM = 23, 16
local WYRM_CHALLENGE = 1602 -- the wyrm whose fire leaves burning walls where it strikes the edge of the arena
local ALTO, MYRTE, GARETH = 1, 7, 3
local CONTINUE_PRICE = 5

-- The tables of the raid and the ranking event, which have the same shape under the event's own column (`raid_id`,
-- `vsraid_id`): the event, its world, its quests, their bonus orders, the characters that earn more, the rewards for
-- points and what each foe is worth. An order is one of RAID_BONUS_ORDER_TYPE, a reward personal or global, a bonus
-- character's icon green or orange.
local function declare_event(folder, column, extra)
    local EVENT = { 'whole', ref = folder .. '/' .. folder }
    declare_master(folder .. '/' .. folder, merge({
        name = 'text', world_id = { 'whole', ref = folder .. '/quest_world' }, view_order = { 'whole', min = 1 },
        stamina_recovery_time = { 'whole', min = 1 }, fever_time = { 'whole', min = 0 }, max_point = { 'whole', min = 1 },
        max_stamina = { 'whole', min = 1 }, max_fever_point = { 'whole', min = 0 }, stamina_to_fever_point = { 'whole', min = 0 },
    }, extra))
    declare_master(folder .. '/quest_world', { name = 'text', view_order = { 'whole', min = 1 }, is_event_info = 'flag' })
    declare_master(folder .. '/quest', {
        [column] = EVENT, name = 'text', stamina = { 'whole', min = 0 }, difficulty = { 'whole', min = 1 }, expected_point = { 'whole', min = 0 },
        continuable_count = { 'whole', min = 0 },
    })
    declare_master(folder .. '/bonus_order', {
        quest_id = { 'whole', ref = folder .. '/quest' }, order_type = { 'whole', min = COMBO, max = WEAK_POINT }, n_count = { 'whole', min = 1 },
        magnification = { 'whole', min = 0 },
    })
    declare_master(folder .. '/bounus_character', {
        [column] = EVENT, identity_id = { 'whole', ref = 'character/character_identity' }, magnification = { 'whole', min = 0 },
        bonus_icon_type = { 'whole', values = { 1, 2 } },
    })
    declare_master(folder .. '/point_reward', merge(m.FIELDS, {
        [column] = EVENT, reward_type = { 'whole', values = { PERSONAL, GLOBAL } }, point = { 'whole', min = 1 },
    }))
    declare_master(folder .. '/monster_point', { [column] = EVENT, monster_id = { 'whole', ref = 'quest/enemy' }, point = { 'whole', min = 0 } })
    declare_together(folder .. '/quest_world', { rows.unique { 'view_order', say = 'the menu sorts the worlds by view_order' } })
end
declare_event('raid', 'raid_id')
declare_event('vsraid', 'vsraid_id', { _ranking_start_at = fields.time(), _ranking_closed_at = fields.time() })
-- A league's daily rewards, by the band of places reached in its group.
declare_master('vsraid/ranking_reward', merge(m.FIELDS, {
    vsraid_id = { 'whole', ref = 'vsraid/vsraid' }, league = { 'whole', min = C, max = S }, start_rank = { 'whole', min = 1 },
    end_rank = { 'whole', min = 1, say = 'a whole number of at least start_rank', check = function(last, band)
        if math.type(band.start_rank) == 'integer' and last < band.start_rank then
            return ('start_rank is %d, so no place earns the reward'):format(band.start_rank)
        end
    end },
}))

declare_together('vsraid/vsraid', { rows.order { '_ranking_start_at', '_ranking_closed_at', say = 'the ranking closes after it starts' } })
-- Every place from the first reaches one band of its league.
declare_together('vsraid/ranking_reward', {
    rows.tile { 'start_rank', 'end_rank', per = { 'vsraid_id', 'league' }, from = 1, say = 'every place from the first earns one reward' },
})

-- The raid -----------------------------------------------------------------------------------------------------------

local RAID, RAID_WORLD = 1, 1
local ICE, ICE_RAID = 2, 2306 -- the middle quest's drake: its element and the appear type that never sleeps
master_rows('raid/raid', { {
    id = RAID, name = '竜王討伐戦', world_id = RAID_WORLD, view_order = 1, stamina_recovery_time = 20, fever_time = 0,
    max_point = 9999999, max_stamina = 5, max_fever_point = 10, stamina_to_fever_point = 1,
} })
master_rows('raid/quest_world', { { id = RAID_WORLD, name = '竜王討伐戦', view_order = 1, is_event_info = false } })

-- Name, stamina, difficulty, points expected, and the battle.
local raid_quests = {
    { '竜の巣 初級', 1, 8, 600, { level = 4, place = 1, families = { 1, 25 }, stages = { 'aab', 'a!' } } },
    { '竜の巣 中級', 2, 16, 1400, { level = 10, place = 2, families = { 41, 5 }, boss_element = ICE, boss_variant = ICE_RAID, stages = { 'aab', 'Aab', 'a!' } } },
    { '竜の巣 上級', 3, 28, 2600, { level = 18, place = 4, families = { 10, 27 }, boss_family = WYRM, stages = { 'abab', 'Aab', 'b!a' } } },
}
local raid_orders = { { COMBO, 5, 5000 }, { SMASH, 3, 10000 }, { WEAK_POINT, 3, 5000 } }
for id, quest in ipairs(raid_quests) do
    master_rows('raid/quest', { {
        id = id, raid_id = RAID, name = quest[1], stamina = quest[2], difficulty = quest[3], expected_point = quest[4],
        continuable_count = CONTINUE_PRICE,
    } })
    local order = raid_orders[id]
    master_rows('raid/bonus_order', { { id = id, quest_id = id, order_type = order[1], n_count = order[2], magnification = order[3] } })
    waves.quest(merge(quest[5], {
        kind = 'Raid', id = id, tier = id, boss_family = quest[5].boss_family or DRAKE, rewards = { m.orb(id) },
        worth = { table = 'raid/monster_point', key = 'raid_id', event = RAID, points = quest[4] },
    }))
end

master_rows('raid/bounus_character', {
    { id = 1, raid_id = RAID, identity_id = ALTO, magnification = 5000, bonus_icon_type = 1 },
    { id = 2, raid_id = RAID, identity_id = MYRTE, magnification = 10000, bonus_icon_type = 2 },
})

local function point_rewards(table_name, key, rows, first_id)
    master_rows(table_name, map(rows, function(row, index)
        return merge(row[3], { id = first_id + index - 1, [key] = row.event, reward_type = row[1], point = row[2] })
    end))
end

point_rewards('raid/point_reward', 'raid_id', map({
    { PERSONAL, 500, m.gold(3000) }, { PERSONAL, 1500, m.coins(5) }, { PERSONAL, 3000, m.orb(1, 3) }, { PERSONAL, 6000, m.gold(10000) },
    { PERSONAL, 10000, m.item(m.HERO_MEDAL) }, { PERSONAL, 20000, m.coins(20) }, { PERSONAL, 40000, m.item(m.LUCK_MEDAL) },
    { GLOBAL, 100000, m.gold(5000) }, { GLOBAL, 500000, m.coins(10) }, { GLOBAL, 1000000, m.orb(2, 5) }, { GLOBAL, 3000000, m.item(m.STAR_FRAGMENT) },
}, function(row) return merge(row, { event = RAID }) end), 1)

-- Reaching the personal reward of 3,000 points tells how the hunt goes on.
local RAID_REWARD_CALL = 8
conversation {
    id = 801, background = 1,
    info = { call_id = RAID_REWARD_CALL, view_count = 1, raid_world_id = RAID_WORLD, raid_reward_point = 3000 },
    { 'pl0001', 'left', '竜の巣の奥から\nすごい力を感じる……！' },
    { 'pl0007', 'right', 'みんなでポイントを集めて\n竜王を追いつめよう！' },
}

-- The ranking event --------------------------------------------------------------------------------------------------

local RANKING, RANKING_WORLD = 1, 1
master_rows('vsraid/vsraid', { {
    id = RANKING, name = '闘技の大祭', world_id = RANKING_WORLD, view_order = 1, stamina_recovery_time = 60, fever_time = 0,
    max_point = 9999999, max_stamina = 5, max_fever_point = 10, stamina_to_fever_point = 1,
    _ranking_start_at = '2000-01-01 10:00:00', _ranking_closed_at = '2000-01-01 23:59:59',
} })
master_rows('vsraid/quest_world', { { id = RANKING_WORLD, name = '闘技の大祭', view_order = 1, is_event_info = false } })

local ranking_quests = {
    { '闘技場 初級', 1, 8, 700, { level = 4, place = 3, families = { 14, 6 }, stages = { 'aab', 'ab!' } } },
    { '闘技場 中級', 2, 16, 1500, { level = 10, place = 5, families = { 9, 12 }, stages = { 'aab', 'Aab', 'a!' } } },
    { '闘技場 上級', 3, 28, 2800, { level = 18, place = 2, families = { 33, 48 }, boss_family = WYRM, boss_variant = WYRM_CHALLENGE, stages = { 'abab', 'Aab', 'b!a' } } },
}
local ranking_orders = {
    { { COMBO, 5, 5000 }, { USE_MAGIC, 1, 2500 } },
    { { KILL_ONCE, 2, 5000 }, { BACK_ATTACK, 3, 5000 } },
    { { DAMAGE, 20000, 5000 }, { AILMENT, 2, 5000 }, { BOSS_DOWN, 1, 10000 } },
}
local order_id = 0
for id, quest in ipairs(ranking_quests) do
    master_rows('vsraid/quest', { {
        id = id, vsraid_id = RANKING, name = quest[1], stamina = quest[2], difficulty = quest[3], expected_point = quest[4],
        continuable_count = CONTINUE_PRICE,
    } })
    for _, order in ipairs(ranking_orders[id]) do
        order_id = order_id + 1
        master_rows('vsraid/bonus_order', { { id = order_id, quest_id = id, order_type = order[1], n_count = order[2], magnification = order[3] } })
    end
    waves.quest(merge(quest[5], {
        kind = 'Ranking', id = id, tier = id, boss_family = quest[5].boss_family or DRAKE, rewards = { m.orb(id + 2) },
        worth = { table = 'vsraid/monster_point', key = 'vsraid_id', event = RANKING, points = quest[4] },
    }))
end

master_rows('vsraid/bounus_character', {
    { id = 1, vsraid_id = RANKING, identity_id = GARETH, magnification = 5000, bonus_icon_type = 1 },
    { id = 2, vsraid_id = RANKING, identity_id = MYRTE, magnification = 10000, bonus_icon_type = 2 },
})

point_rewards('vsraid/point_reward', 'vsraid_id', map({
    { PERSONAL, 500, m.gold(3000) }, { PERSONAL, 1500, m.item(m.RANKING_POTION, 2) }, { PERSONAL, 3000, m.coins(5) },
    { PERSONAL, 6000, m.orb(3, 3) }, { PERSONAL, 10000, m.gold(10000) }, { PERSONAL, 20000, m.coins(20) },
}, function(row) return merge(row, { event = RANKING }) end), 1)

-- The daily rewards of each league, by the place reached in its group.
local ranking_rewards = {}
for _, league in ipairs({ C, B, A, S }) do
    for _, band in ipairs({ { 1, 3, m.coins(5 * league) }, { 4, 10, m.item(m.RANKING_POTION, league) }, { 11, 9999, m.gold(1000 * league) } }) do
        ranking_rewards[#ranking_rewards + 1] = merge(band[3], {
            id = #ranking_rewards + 1, vsraid_id = RANKING, league = league, start_rank = band[1], end_rank = band[2],
        })
    end
end
master_rows('vsraid/ranking_reward', ranking_rewards)

-- The defence raid --------------------------------------------------------------------------------------------------

-- Its quests stand at the first two places of the map; a cleared one calls up a boss at the third, which keeps the
-- damage of every fight, its finder's and its rescuers'. Each boss beaten by its finder brings on the next, tougher one.
local DEFENCE_EVENT = { 'whole', ref = 'defence_raid/defence_raid' }
local ITEM = { 'whole', ref = 'item/item', none = 0 }
declare_master('defence_raid/defence_raid', {
    name = 'text', world_id = { 'whole', ref = 'defence_raid/quest_world' }, view_order = { 'whole', min = 1 },
    limit_entry_count = { 'whole', min = 1 }, stamina_recovery_time = { 'whole', min = 1 }, max_stamina = { 'whole', min = 1 },
    disuse_sapphire = 'flag', stamina_increment_item_id = ITEM, attack_up_item_id = ITEM, defence_up_item_id = ITEM, mana_full_item_id = ITEM,
})
declare_master('defence_raid/quest_world', { name = 'text', view_order = { 'whole', min = 1 }, is_info = 'flag' })
declare_together('defence_raid/quest_world', { rows.unique { 'view_order', say = 'the menu sorts the worlds by view_order' } })
declare_master('defence_raid/quest', {
    defence_raid_id = DEFENCE_EVENT, name = 'text', stamina = { 'whole', min = 0 }, difficulty = { 'whole', min = 1 },
    location = { 'whole', min = 1, max = 3 }, model_id = { 'text', ref = 'quest/enemy_info', key = 'model_id' }, model_scale = { 'whole', min = 1 },
    model_offset_x = 'whole', model_offset_y = 'whole', model_offset_z = 'whole', is_boss = 'flag', continuable_count = { 'whole', min = 0 },
    rescue_stamina = { 'whole', min = 0 }, boss_hp = { 'whole', min = 0 }, view_item_id = ITEM,
})
declare_master('defence_raid/bonus_character', {
    defence_raid_id = DEFENCE_EVENT, identity_id = { 'whole', ref = 'character/character_identity' }, magnification = { 'whole', min = 0 },
    icon_type = { 'whole', values = { 1, 2 } },
})
declare_master('defence_raid/boss_beat_count_self_reward', merge(m.FIELDS, { defence_raid_id = DEFENCE_EVENT, point = { 'whole', min = 1 } }))
declare_master('defence_raid/box/box', {
    name = 'text', box_group_group_id = { 'whole', ref = 'defence_raid/box/box_group', key = 'group_id' }, point = { 'whole', min = 1 },
    defence_raid_id = DEFENCE_EVENT, is_info = 'flag',
})
declare_master('defence_raid/box/box_group', { group_id = { 'whole', min = 1 }, box_lot_lot_id = { 'whole', ref = 'defence_raid/box/box_lot', key = 'lot_id' } })
-- A chest of the box: how often it may be drawn in one loop and in all (0 for without limit), and whether its loop
-- ends once it is out.
declare_master('defence_raid/box/box_lot', merge(m.FIELDS, {
    lot_id = { 'whole', min = 1 }, lot_count_in_one_loop = { 'whole', min = 1 }, lot_count_in_total = { 'whole', min = 0 }, is_featured = 'flag',
}))

local DEFENCE_RAID, DEFENCE_RAID_WORLD = 1, 1
local BOSS_FIGHT_TURNS = 8
-- A boss stands at the map's right-hand place, where a dragon's wing would reach past the screen's edge, so it stands
-- this far towards the middle (thousandths of a unit, along the model's own x: it faces the camera, so that is left).
local BOSS_MAP_NUDGE = 170
local FIRE, LIGHT = 1, 4
master_rows('defence_raid/defence_raid', { {
    id = DEFENCE_RAID, name = '古城防衛戦', world_id = DEFENCE_RAID_WORLD, view_order = 1, limit_entry_count = 4,
    stamina_recovery_time = 30, max_stamina = 5, disuse_sapphire = false, stamina_increment_item_id = m.DEFENCE_POTION,
    attack_up_item_id = m.SEED_OF_POWER, defence_up_item_id = m.SEED_OF_DEFENCE, mana_full_item_id = m.MYSTERY_NUT,
} })
master_rows('defence_raid/quest_world', { { id = DEFENCE_RAID_WORLD, name = '古城防衛戦', view_order = 1, is_info = false } })

-- Name, stamina, difficulty, the map's place, the model there, and the battle; a boss has its hit points, the
-- stamina that a rescuer spends, and its size on the map (thousandths): small enough that its quest button, with the
-- badge or rescue-request button on top, fits between its head and the item counters above the map.
local defence_quests = {
    { '城門の守り', 1, 6, 1, 'em025_02', { level = 5, place = 1, families = { 25, 1 }, stages = { 'aab', 'a!' } } },
    { '城壁の守り', 2, 12, 2, 'em014_03', { level = 10, place = 3, families = { 14, 41 }, stages = { 'aab', 'Aab', 'a!' } }, view_item = m.DEFENCE_POTION },
    { '炎竜の襲来', 1, 14, 3, 'em023_01', { level = 12, place = 2, families = { 25, 1 }, boss_element = FIRE, stages = { 'ab!' } }, boss_hp = 110000, rescue = 1, map_scale = 380 },
    { '光竜の襲来', 2, 24, 3, 'em016_04', { level = 20, place = 4, families = { 14, 47 }, boss_family = WYRM, boss_element = LIGHT, stages = { 'ab!' } }, boss_hp = 220000, rescue = 2, map_scale = 340 },
}
for id, quest in ipairs(defence_quests) do
    local is_boss = quest.boss_hp ~= nil
    master_rows('defence_raid/quest', { {
        id = id, defence_raid_id = DEFENCE_RAID, name = quest[1], stamina = quest[2], difficulty = quest[3], location = quest[4],
        model_id = quest[5], model_scale = quest.map_scale or 1000, model_offset_x = is_boss and BOSS_MAP_NUDGE or 0, model_offset_y = 0, model_offset_z = 0,
        is_boss = is_boss, continuable_count = is_boss and 0 or CONTINUE_PRICE, rescue_stamina = quest.rescue or 0,
        boss_hp = quest.boss_hp or 0, view_item_id = quest.view_item or 0,
    } })
    waves.quest(merge(quest[6], {
        kind = 'DefenceRaid', id = id, tier = id, boss_family = quest[6].boss_family or DRAKE, boss_hp = quest.boss_hp,
        clear_turn = is_boss and BOSS_FIGHT_TURNS or nil,
        rewards = { m.orb(is_boss and id + 1 or id) },
    }))
end

master_rows('defence_raid/bonus_character', {
    { id = 1, defence_raid_id = DEFENCE_RAID, identity_id = GARETH, magnification = 5000, icon_type = 1 },
})

-- Rewards for the bosses beaten, whoever found them.
master_rows('defence_raid/boss_beat_count_self_reward', map({
    { 1, m.item(m.SEED_OF_POWER, 2) }, { 2, m.item(m.DEFENCE_POTION, 2) }, { 3, m.coins(10) }, { 5, m.item(m.MYSTERY_NUT, 2) },
    { 8, m.item(m.HERO_MEDAL, 1) }, { 12, m.coins(30) },
}, function(row, index) return merge(row[2], { id = index, defence_raid_id = DEFENCE_RAID, point = row[1] }) end))

-- The point box: a loop of 12 chests, whose hero medal may be drawn three times in all; once it is out the box may
-- start its next loop.
local BOX, BOX_GROUP, BOX_LOTS = 1, 1, 1
master_rows('defence_raid/box/box', { {
    id = BOX, name = '防衛の宝箱', box_group_group_id = BOX_GROUP, point = 50, defence_raid_id = DEFENCE_RAID, is_info = false,
} })
master_rows('defence_raid/box/box_group', { { id = 1, group_id = BOX_GROUP, box_lot_lot_id = BOX_LOTS } })
master_rows('defence_raid/box/box_lot', map({
    { m.item(m.HERO_MEDAL, 1), 1, 3, true }, { m.coins(5), 1, 0 }, { m.item(m.SEED_OF_POWER, 1), 2, 0 },
    { m.item(m.DEFENCE_POTION, 1), 2, 0 }, { m.orb(1, 3), 3, 0 }, { m.gold(2000), 3, 0 },
}, function(row, index)
    return merge(row[1], { id = index, lot_id = BOX_LOTS, lot_count_in_one_loop = row[2], lot_count_in_total = row[3], is_featured = row[4] or false })
end))

-- A boss's first appearance at each level is announced.
local DEFENCE_RAID_BOSS_CALL = 7
conversation {
    id = 701, background = 1,
    info = { call_id = DEFENCE_RAID_BOSS_CALL, view_count = 1, defenseraid_world_id = DEFENCE_RAID_WORLD, defenseraid_boss_level = 1 },
    { 'pl0003', 'left', '城の北から竜が来るぞ！\n門を固めろ！' },
    { 'pl0001', 'right', 'ひとりで無理なら\n仲間に救援を頼もう！' },
}
conversation {
    id = 702, background = 1,
    info = { call_id = DEFENCE_RAID_BOSS_CALL, view_count = 1, defenseraid_world_id = DEFENCE_RAID_WORLD, defenseraid_boss_level = 2 },
    { 'pl0007', 'left', 'まぶしい……！\n今度は光の竜だわ！' },
    { 'pl0003', 'right', '目をそらすな！\n城壁はまだ破られていない！' },
}
