-- The event and the two kinds of dungeon.
local events = require('quest.events')
local icons = require('ui.icons')
local m = require('materials')
local rows = require('relations')
local waves = require('story.waves')

local OLD_DUNGEON, DUNGEON = 2, 6
local TIME_AND_COUNT = 1
local CONTINUE_PRICE = 5
local OLD_DUNGEON_WORLD, ORB_WORLD = 2, 10
local DUNGEON_WORLD = 1

-- What an event quest asks of a player before it opens: a rank and a cleared story quest, or a key and a wait; and who
-- may enter a quest that names a restriction.
declare_master('quest/event_quest_condition', {
    event_quest_id = { 'whole', ref = 'quest/event_quest' }, rank = { 'whole', min = 0, optional = true },
    normal_quest_id = { 'whole', ref = 'quest/quest', none = 0, optional = true },
})
declare_master('quest/event_time_condition', merge(m.FIELDS, {
    event_quest_id = { 'whole', ref = 'quest/event_quest' }, open_type = { 'whole', min = 0 }, open_time = { 'whole', min = 0 },
    open_count = { 'whole', min = 0 }, coin_count = { 'whole', min = 0 },
}))
declare_master('quest/restriction', {
    job_restriction_group_id = { 'whole', ref = 'quest/job_restriction_group', key = 'job_restriction_group_id', none = 0, optional = true },
    race_restriction_group_id = { 'whole', ref = 'quest/race_restriction_group', key = 'race_restriction_group_id', none = 0, optional = true },
})
declare_master('quest/job_restriction_group', { job_restriction_group_id = { 'whole', min = 1 }, job_id = { 'whole', min = 1, max = 8 } })

-- The event ----------------------------------------------------------------------------------------------------------

events.world(ORB_WORLD, 'オーブの祭典', 1, 14, { note = '成長素材を集めよう', emoji = '🔮', color = '#7a4fd0' })

local function orbs(count) return { m.orb(1, count), m.orb(2, count), m.orb(3, count), m.orb(4, count), m.orb(5, count) } end
local festival = { place = 1, families = { 25, 34, 14 }, stages = { 'aab', 'abbc', 'Aabc' } }

events.quest({ id = 1001, world_id = ORB_WORLD, name = 'オーブの祭典 初級' }, merge(festival, { level = 3, tier = 1, rewards = orbs(1) }), { m.coins(5) })
events.quest({ id = 1002, world_id = ORB_WORLD, name = 'オーブの祭典 上級' }, merge(festival, { level = 16, tier = 3, rewards = orbs(3) }), { m.coins(10) })
master_rows('quest/event_quest_condition', { { id = 1, event_quest_id = 1002, rank = 8, normal_quest_id = 12 } })

events.quest({ id = 1003, world_id = ORB_WORLD, name = '黄金の宝物庫' },
    { level = 6, tier = 2, place = 2, gold = 5000, families = { 27, 48 }, stages = { 'aab', 'ABab' }, rewards = { m.orb(m.LUCK_MEDAL) } }, { m.coins(5) })
master_rows('quest/event_time_condition', { merge(m.item(m.GOLDEN_KEY), {
    id = 1, event_quest_id = 1003, open_type = TIME_AND_COUNT, open_time = 30, open_count = 3, coin_count = 10,
}) })

-- The mages' gathering: slimes that leave pools, casters that power their elite poison mage up, a healer and a leader.
local ELEMENT_POOL_SLIME, CASTER_FOLLOWER, CASTER_HEALER = 2501, 1240, 1226
events.quest({ id = 1020, world_id = ORB_WORLD, name = '魔導師の集い' }, {
    level = 8, tier = 2, place = 2, families = { 12, 52, 25 }, leaders = true, stages = { 'cac', 'aBa', 'aAa' },
    variants = { { c = ELEMENT_POOL_SLIME }, { a = CASTER_FOLLOWER }, { a = CASTER_HEALER } }, rewards = orbs(2),
}, { m.coins(5) })

-- The odd ones: foes that have learnt a way of their own (the shielder that charges and the one that waits, the
-- whirling lizardman, the hound that only breathes fire, the bat of the pools, the raccoon whose farts burn) and, a
-- colour to each stage, the casters' and the sealers' elites with their stronger spells, and at the end the casters'
-- leader that powers itself up.
local CHARGING, WARY, WHIRLING, FIRE_ONLY, POOL_BAT, BURNING_FART, CASTER_LEADER = 500, 501, 902, 2001, 2601, 2701, 1230
events.quest({ id = 1022, world_id = ORB_WORLD, name = '異形の群れ' }, {
    level = 14, tier = 2, place = 3, families = { 5, 9, 20, 26, 27, 12, 47 }, stage_elements = { 1, 2, 3, 4, 5 },
    stages = { 'aFG', 'bFG', 'cFG', 'dFG', 'eaFG' },
    variants = { { a = CHARGING }, { b = WHIRLING }, { c = FIRE_ONLY }, { d = POOL_BAT }, { e = BURNING_FART, a = WARY, F = CASTER_LEADER } }, rewards = orbs(2),
}, { m.coins(5) })

-- The slime mother, whose eggs hatch into slimes that poison whoever strikes them.
local SLIME_MOTHER, WOOD = 28, 3
events.quest({ id = 1021, world_id = ORB_WORLD, name = 'スライムの母' }, {
    level = 12, tier = 2, place = 1, families = { 25, 34 }, boss_family = SLIME_MOTHER, boss_element = WOOD, stages = { 'aab', '!' }, rewards = orbs(2),
}, { m.coins(5) })

-- The trial admits the jobs of the first party, so only a borrowed character can be out of place.
local TRIAL_RESTRICTION = 1
local SWORDSMAN, KNIGHT, MAGE, PRIEST = 1, 2, 4, 5
events.quest({ id = 1004, world_id = ORB_WORLD, name = '剣と魔法の試練', restriction_id = TRIAL_RESTRICTION },
    merge(festival, { level = 5, tier = 1, rewards = orbs(2) }), { m.coins(5) })
master_rows('quest/restriction', { { id = TRIAL_RESTRICTION, job_restriction_group_id = TRIAL_RESTRICTION } })
master_rows('quest/job_restriction_group', map({ SWORDSMAN, KNIGHT, MAGE, PRIEST }, function(job)
    return { id = job, job_restriction_group_id = TRIAL_RESTRICTION, job_id = job }
end))

-- The knights' trial: the shield knight in each of its forms, from the gentlest light knight to the sternest.
local KNIGHT_WORLD = 11
local KNIGHT = 7 -- the family of the shield knight
local KNIGHT_LIGHT, KNIGHT_DARK = 4, 5
local STEADFAST, STERN, THUNDER_BORROWED, THUNDER_GENTLE = 700, 701, 702, 740 -- its appear types
events.world(KNIGHT_WORLD, '騎士団の試練', 4, 28, { note = '盾を砕いて騎士を倒せ', emoji = '🛡', color = '#3d5a8c' })
local knights = { place = 5, families = { 50, 10 }, tier = 3, rewards = { m.orb(KNIGHT_LIGHT, 2), m.orb(KNIGHT_DARK, 2) }, boss_family = KNIGHT }
local function knight_quest(id, name, level, element, variant, stages)
    events.quest({ id = id, world_id = KNIGHT_WORLD, name = name },
        merge(knights, { level = level, boss_element = element, boss_variant = variant, stages = stages or { 'abb', '!' } }), { m.coins(10) })
end
knight_quest(1101, '雷光の騎士 初級', 18, KNIGHT_LIGHT, THUNDER_GENTLE)
knight_quest(1102, '雷光の騎士', 24, KNIGHT_LIGHT)
knight_quest(1103, '黒盾の騎士', 24, KNIGHT_DARK)
knight_quest(1104, '不動の黒騎士', 28, KNIGHT_DARK, STEADFAST)
knight_quest(1105, '雷をまとう黒騎士', 32, KNIGHT_DARK, THUNDER_BORROWED)
knight_quest(1106, '鉄壁の騎士団長', 38, KNIGHT_DARK, STERN, { 'abb', 'Aab', '!' })

-- The great spider's lair: the spider boss as it first appears, fiercer, and as a challenge, with its spiderlings before it.
local NEST_WORLD = 19
local SPIDER, SPIDERLING, SPIDER_ELEMENT = 19, 34, 2
local SPIDER_HARD, SPIDER_CHALLENGE = 1901, 1902 -- its appear types
events.world(NEST_WORLD, '巨大グモの巣窟', 5, 28, { note = '爆弾を焼いて巣を払え', emoji = '🕷', color = '#4a3f6b' })
local nest = { place = 4, families = { SPIDERLING, 42 }, tier = 3, rewards = { m.orb(2, 2), m.orb(1, 2) }, boss_family = SPIDER, boss_element = SPIDER_ELEMENT }
local function nest_quest(id, name, level, variant, stages)
    events.quest({ id = id, world_id = NEST_WORLD, name = name },
        merge(nest, { level = level, boss_variant = variant, stages = stages or { 'aab', '!' } }), { m.coins(10) })
end
nest_quest(1901, '巨大グモ', 20)
nest_quest(1902, '猛る巨大グモ', 28, SPIDER_HARD)
nest_quest(1903, '巨大グモの挑戦', 36, SPIDER_CHALLENGE, { 'aab', 'Aab', '!' })

-- The basilisk's nest: the poison basilisk among its mushrooms and the fire basilisk among its bomber rocks, in each of
-- their ways of appearing, in the grass of the first world, apart from the ice dragon's snowfield.
local BASILISK_WORLD = 36
local BASILISK, BASILISK_FIRE, BASILISK_WOOD = 36, 1, 3
local SPREADING, OVERGROWN, FRENZIED, HARD_BARRIER, HARD_FRENZIED, BURSTING = 3601, 3602, 3611, 3612, 3613, 3691 -- its appear types
events.world(BASILISK_WORLD, '毒蜥蜴の巣', 8, 28, { note = '毒茸を焼き、爆弾岩で障壁を砕け', emoji = '🦎', color = '#5b8c3a' })
local nest_of_poison = { place = 1, families = { 14, 13 }, tier = 3, rewards = { m.orb(BASILISK_WOOD, 2), m.orb(BASILISK_FIRE, 2) }, boss_family = BASILISK }
local function basilisk_quest(id, name, level, element, variant, stages)
    events.quest({ id = id, world_id = BASILISK_WORLD, name = name },
        merge(nest_of_poison, { level = level, boss_element = element, boss_variant = variant, stages = stages or { 'abb', '!' } }), { m.coins(10) })
end
basilisk_quest(3601, '毒蜥蜴', 22, BASILISK_WOOD)
basilisk_quest(3602, 'はびこる毒茸', 28, BASILISK_WOOD, SPREADING)
basilisk_quest(3603, '毒茸の森の主', 34, BASILISK_WOOD, OVERGROWN, { 'abb', 'Aab', '!' })
basilisk_quest(3604, '弾ける毒茸', 30, BASILISK_WOOD, BURSTING)
basilisk_quest(3605, '炎の障壁の蜥蜴', 24, BASILISK_FIRE)
basilisk_quest(3606, '狂える炎の蜥蜴', 30, BASILISK_FIRE, FRENZIED)
basilisk_quest(3607, '堅き炎の障壁', 32, BASILISK_FIRE, HARD_BARRIER)
basilisk_quest(3608, '灼熱の蜥蜴王', 38, BASILISK_FIRE, HARD_FRENZIED, { 'abb', 'Aab', '!' })

-- The light dragon's sanctuary: its flash behind a barrier that smashes break, calm and then in its darker moods.
local HOLY_WORLD = 24
local HOLY_DRAGON, HOLY_LIGHT = 24, 4
events.world(HOLY_WORLD, '聖竜の神殿', 9, 28, { note = '閃光に背を向けて障壁を砕け', emoji = '✨', color = '#c9a23a' })
local sanctuary = { place = 5, families = { 26, 10 }, tier = 3, rewards = { m.orb(HOLY_LIGHT, 2), m.orb(5, 2) }, boss_family = HOLY_DRAGON, boss_element = HOLY_LIGHT }
local function sanctuary_quest(id, name, level, stages)
    events.quest({ id = id, world_id = HOLY_WORLD, name = name }, merge(sanctuary, { level = level, stages = stages or { 'abb', '!' } }), { m.coins(10) })
end
sanctuary_quest(2401, '聖竜の光', 24)
sanctuary_quest(2402, '聖竜の審判', 32, { 'abb', 'Aab', '!' })

-- The crab's beach: the crab boss in each of its elements and ways of appearing, and the huge crab at the end.
local CRAB_WORLD = 80
local CRAB = 8
local CRAB_FIRE, CRAB_WATER, CRAB_WOOD, CRAB_DARK = 1, 2, 3, 5
local CRAB_PUNCH, CRAB_ROLLING, CRAB_HARD, CRAB_BARRAGE, CRAB_WATER_RAID, CRAB_WOOD_HARD = 800, 801, 802, 803, 804, 810 -- its appear types
events.world(CRAB_WORLD, '大ガニの浜辺', 11, 28, { note = '矢印を読んで転がりをかわせ', emoji = '🦀', color = '#c0563a' })
local beach = { place = 2, families = { 33, 25 }, tier = 3, rewards = { m.orb(CRAB_WATER, 2), m.orb(CRAB_FIRE, 2) }, boss_family = CRAB }
local function crab_quest(id, name, level, element, fields)
    events.quest({ id = id, world_id = CRAB_WORLD, name = name },
        merge(beach, { level = level, boss_element = element, stages = { 'aab', '!' } }, fields), { m.coins(10) })
end
crab_quest(8001, 'キングクラブ', 18, CRAB_FIRE)
crab_quest(8002, '殴り合いの大ガニ', 16, CRAB_FIRE, { boss_variant = CRAB_PUNCH })
crab_quest(8003, '転がる大ガニ', 20, CRAB_FIRE, { boss_variant = CRAB_ROLLING })
crab_quest(8004, '泡のアクアクラブ', 24, CRAB_WATER)
crab_quest(8005, 'アクアクラブの襲来', 28, CRAB_WATER, { boss_variant = CRAB_WATER_RAID })
crab_quest(8006, '毒のリーフクラブ', 24, CRAB_WOOD)
crab_quest(8007, '毒沼を広げる大ガニ', 30, CRAB_WOOD, { boss_variant = CRAB_WOOD_HARD })
crab_quest(8008, '闇のキングクラブ', 28, CRAB_DARK)
crab_quest(8009, 'ミサイルの雨', 30, CRAB_FIRE, { boss_variant = CRAB_BARRAGE })
crab_quest(8010, '猛る大ガニ', 34, CRAB_FIRE, { boss_variant = CRAB_HARD, stages = { 'aab', 'Aab', '!' } })
crab_quest(8011, '大王ガニ', 36, CRAB_WATER, { boss_model = 'em008_12', stages = { 'aab', 'Aab', '!' } })

-- The dungeons -------------------------------------------------------------------------------------------------------

-- A dungeon and its floors, each with the rewards of its first clear, drawn from its lot.
declare_master('quest/dungeon_world', {
    name = 'text', quest_type = { 'whole', values = { DUNGEON } }, view_order = { 'whole', min = 1 }, release_rank = { 'whole', min = 0 },
    now_last_layer = { 'whole', ref = 'quest/dungeon_quest' }, last_layer = { 'whole', ref = 'quest/dungeon_quest', none = 0 },
    banner_id = { 'whole', min = 1 },
})
local REWARD_GROUP = { 'whole', ref = 'quest/dungeon_quest_new_reward_group', key = 'group_id' }
declare_master('quest/dungeon_quest', {
    world_id = { 'whole', ref = 'quest/dungeon_world' }, name = 'text', difficulty_desc = 'text', floor_number = { 'whole', min = 1 },
    is_top = 'flag', is_boss = 'flag', pre_quest_id = { 'whole', ref = 'quest/dungeon_quest', none = 0 }, stamina = { 'whole', min = 0 },
    continuable_count = { 'whole', min = 0 }, first_reward_group_id = REWARD_GROUP, new_reward_group_id = merge(REWARD_GROUP, { optional = true }),
    point_x = 'number', point_y = 'number', icon_id = { 'whole', min = 0, names = 'icon', as = icons.NAMES.newer_floor }, clear_line_id = { 'whole', min = 0, max = 2 },
    restriction_id = { 'whole', ref = 'quest/restriction', none = 0, optional = true },
})
declare_master('quest/dungeon_quest_new_reward_group', {
    group_id = { 'whole', min = 1 }, dungeon_new_reward_lot_lot_id = { 'whole', ref = 'quest/dungeon_quest_new_reward_lot', key = 'lot_id' },
})
declare_master('quest/dungeon_quest_new_reward_lot', merge(m.FIELDS, { lot_id = { 'whole', min = 1 }, probability = { 'whole', min = 1 } }))

declare_together('quest/dungeon_world', { rows.unique { 'view_order', say = 'the menu lists the dungeons by view_order' } })
declare_together('quest/dungeon_quest', {
    rows.chain { 'pre_quest_id', none = 0, same = 'world_id', say = 'a floor opens once the one before it is cleared' },
})

local FLOOR_SPACING, SIDE = 400, 160
local STRAIGHT, RIGHTWARDS, LEFTWARDS = 0, 1, 2
local FLOOR_COLUMNS = { 0, 0, 1, 0, 0, -1, 0, 0 }
local BOSS_EVERY = 4
-- The dungeons are for a trained party: their foes hit harder and last longer than a story quest's of the same level.
local DUNGEON_STRENGTH = { power = 2, vigour = 1.5 }

-- Calls `add(row, design)` for each floor of a dungeon whose first floor is `first_id`.
local function floors(first_id, first_level, design, add)
    for floor, column in ipairs(FLOOR_COLUMNS) do
        local id, is_boss = first_id + floor - 1, floor % BOSS_EVERY == 0
        local shift = column - (FLOOR_COLUMNS[floor - 1] or 0)
        local level = first_level + 2 * floor
        add({
            id = id, pre_quest_id = floor > 1 and id - 1 or 0, is_top = floor == 1, name = ('第%d層'):format(floor), is_boss = is_boss,
            point_x = column * SIDE, point_y = (1 - floor) * FLOOR_SPACING, icon_id = is_boss and 3 or floor % 3,
            clear_line_id = shift > 0 and RIGHTWARDS or shift < 0 and LEFTWARDS or STRAIGHT, difficulty_desc = tostring(level),
        }, merge(design, DUNGEON_STRENGTH, { level = level, tier = waves.TIERS, stages = is_boss and { 'Aabc', '!' } or { 'abbc', 'BAac' } }), floor)
    end
end

-- A dungeon of the old kind shows the first of the dungeon banners, whatever its own number; that one is this one's.
local old_dungeon_look = { '忘れられた坑道', note = '負けると拠点まで戻される', emoji = '⛏', color = '#a0622d' }
icons.banner('dungeon', 0, old_dungeon_look)
master_rows('quest/event_world', { {
    id = OLD_DUNGEON_WORLD, name = '忘れられた坑道', quest_type = OLD_DUNGEON, view_order = 2,
    banner_id = icons.banner('dungeon', OLD_DUNGEON_WORLD, old_dungeon_look),
} })
server_rows('periods', { { kind = 'Event', world_id = OLD_DUNGEON_WORLD, days = 91 } })
floors(2001, 38, { place = 4, families = { 2, 42, 26 } }, function(row, design, floor)
    events.quest(merge(row, { world_id = OLD_DUNGEON_WORLD, dungeon_floor_number = floor, dungeon_stamina = 1 }), design,
        { row.is_boss and m.item(m.STAR_FRAGMENT, 10) or m.item(m.HERO_MEDAL, 2) })
end)

local FIRST_FLOOR = 3001
local LAST_FLOOR = FIRST_FLOOR + #FLOOR_COLUMNS - 1
master_rows('quest/dungeon_world', { {
    id = DUNGEON_WORLD, name = '星降りの迷宮', quest_type = DUNGEON, view_order = 1, release_rank = 1, now_last_layer = LAST_FLOOR, last_layer = LAST_FLOOR,
    banner_id = icons.banner('dungeon', DUNGEON_WORLD, { '星降りの迷宮', note = '最深部を目指せ', emoji = '🌠', color = '#3c55b8' }),
} })
server_rows('periods', { { kind = 'Dungeon', world_id = DUNGEON_WORLD, days = 91 } })
floors(FIRST_FLOOR, 44, { place = 5, families = { 50, 10, 12 } }, function(row, design, floor)
    local id = row.id
    master_rows('quest/dungeon_quest', { merge(row, {
        world_id = DUNGEON_WORLD, floor_number = floor, stamina = 1, first_reward_group_id = id, continuable_count = CONTINUE_PRICE,
    }) })
    master_rows('quest/dungeon_quest_new_reward_group', { { id = id, group_id = id, dungeon_new_reward_lot_lot_id = id } })
    master_rows('quest/dungeon_quest_new_reward_lot', { merge(row.is_boss and m.coins(30) or m.orb(m.LUCK_MEDAL, 3), { id = id, lot_id = id, probability = 1 }) })
    waves.quest(merge(design, { kind = 'Dungeon', id = id }))
end)

-- The ice dragon's trial: the dragon in each of its elements and each of its ways of appearing.
local DRAGON_WORLD = 12
local ICE_DRAGON = 4 -- the family of the ice dragon
local FIRE, WATER, LIGHT, DARK = 1, 2, 4, 5
local TAME, NO_COUNTER, FESTIVAL_HARD, FESTIVAL, RAID_ICE = 400, 401, 402, 403, 404 -- its appear types
events.world(DRAGON_WORLD, '氷竜の試練', 6, 28, { note = '氷の鎧を砕いて竜を倒せ', emoji = '🐉', tint = '#a8dcff', color = '#3a7bbf' })
local dragons = { place = 3, families = { 34, 13 }, tier = 3, rewards = { m.orb(WATER, 2), m.orb(DARK, 2) }, boss_family = ICE_DRAGON }
local function dragon_quest(id, name, level, element, fields)
    events.quest({ id = id, world_id = DRAGON_WORLD, name = name },
        merge(dragons, { level = level, boss_element = element, stages = { 'abb', '!' } }, fields), { m.coins(10) })
end
dragon_quest(1201, '氷竜 初級', 16, WATER, { boss_variant = TAME })
dragon_quest(1202, '氷の鎧の竜', 22, WATER)
dragon_quest(1203, '炎をめぐらす竜', 24, FIRE)
dragon_quest(1204, '怒れる森の竜', 24, WOOD)
dragon_quest(1205, '光の竜', 24, LIGHT)
dragon_quest(1206, '静かなる森の竜', 20, WOOD, { boss_variant = NO_COUNTER })
dragon_quest(1207, '闇の牢獄の竜', 30, DARK)
dragon_quest(1208, '氷をまとい直す竜王', 32, WATER, { boss_model = 'em004_22' })
dragon_quest(1209, '氷竜の祭典', 26, WATER, { boss_variant = FESTIVAL })
dragon_quest(1210, '氷竜の祭典 超級', 34, WOOD, { boss_variant = FESTIVAL_HARD, stages = { 'abb', 'Aab', '!' } })
dragon_quest(1211, '氷竜の襲来', 28, WATER, { boss_variant = RAID_ICE })

-- The skeleton lord's crypt: the lord in each element, calling more skeletons in its fiercer ways, with skeletons
-- and archers before it.
local CRYPT_WORLD = 21
local SKELETON_LORD, SKELETON, ARCHER = 21, 10, 41
local LORD_HARD, LORD_CHALLENGE = 2101, 2102 -- its appear types
events.world(CRYPT_WORLD, '骸骨王の地下墓所', 10, 28, { note = '爆弾を仕込んだ骸骨を食わせろ', emoji = '💀', color = '#5a4a7a' })
local crypt = { place = 5, families = { SKELETON, ARCHER }, tier = 3, rewards = { m.orb(5, 2), m.orb(4, 2) }, boss_family = SKELETON_LORD }
local function crypt_quest(id, name, level, element, variant, stages)
    events.quest({ id = id, world_id = CRYPT_WORLD, name = name },
        merge(crypt, { level = level, boss_element = element, boss_variant = variant, stages = stages or { 'abb', '!' } }), { m.coins(10) })
end
crypt_quest(2101, '闇の骸骨王', 22, 5)
crypt_quest(2102, '炎の骸骨王', 22, 1)
crypt_quest(2103, '水の骸骨王', 22, 2)
crypt_quest(2104, '森の骸骨王', 24, 3)
crypt_quest(2105, '光の骸骨王', 24, 4)
crypt_quest(2106, '群れ呼ぶ骸骨王', 30, 5, LORD_HARD)
crypt_quest(2107, '骸骨王の挑戦', 36, 4, LORD_CHALLENGE, { 'abb', 'Aab', '!' })

-- The wyvern's cliffs: the wyvern in each element, one that only breathes after its dashes and a fiercer one that
-- spins sooner, with hawks and bats before it.
local CLIFF_WORLD = 3
local WYVERN, HAWK, BAT = 3, 37, 26
local WYVERN_NO_COMBO, WYVERN_FIERCE = 301, 302 -- its appear types
events.world(CLIFF_WORLD, '飛竜の断崖', 12, 28, { note = '空の飛竜は矢で落とせ', emoji = '🐲', color = '#4a7a6a' })
local cliffs = { place = 2, families = { HAWK, BAT }, tier = 3, rewards = { m.orb(1, 2), m.orb(3, 2) }, boss_family = WYVERN }
local function cliff_quest(id, name, level, element, variant, stages)
    events.quest({ id = id, world_id = CLIFF_WORLD, name = name },
        merge(cliffs, { level = level, boss_element = element, boss_variant = variant, stages = stages or { 'abb', '!' } }), { m.coins(10) })
end
cliff_quest(301, '炎の飛竜', 22, 1)
cliff_quest(302, '水の飛竜', 22, 2)
cliff_quest(303, '森の飛竜', 22, 3)
cliff_quest(304, '雷の飛竜', 24, 4)
cliff_quest(305, '闇の飛竜', 24, 5)
cliff_quest(306, '息吹く飛竜', 28, 2, WYVERN_NO_COMBO)
cliff_quest(307, '猛る飛竜', 34, 1, WYVERN_FIERCE, { 'abb', 'Aab', '!' })

-- The helmet crab's shore: the helmet crab in each element, and its elite, which calls more little crabs, with little
-- crabs and slimes before it.
local SHORE_WORLD = 46
local HELMET_CRAB, LITTLE_CRAB, SLIME = 46, 33, 25
events.world(SHORE_WORLD, '兜ガニの磯', 13, 28, { note = '怒りの終わりは中央から離れろ', emoji = '🦀', color = '#3a6a8a' })
local shore = { place = 2, families = { LITTLE_CRAB, SLIME }, tier = 3, rewards = { m.orb(2, 2), m.orb(3, 2) }, boss_family = HELMET_CRAB }
-- The helmet crab's kinds are editions of its own and none is a giant, so each quest names the edition that it sends,
-- the plain one of its element unless it says otherwise; left to the nearest giant, a quest would send another family's.
local function shore_quest(id, name, level, element, fields)
    events.quest({ id = id, world_id = SHORE_WORLD, name = name },
        merge(shore, { level = level, boss_element = element, boss_model = ('em%03d_0%d'):format(HELMET_CRAB, element), stages = { 'aab', '!' } }, fields), { m.coins(10) })
end
shore_quest(4601, '炎のヘルムクラブ', 22, 1)
shore_quest(4602, '水のヘルムクラブ', 22, 2)
shore_quest(4603, '森のヘルムクラブ', 22, 3)
shore_quest(4604, '光のヘルムクラブ', 24, 4)
shore_quest(4605, '闇のヘルムクラブ', 24, 5)
shore_quest(4606, '群れ呼ぶヘルムクラブ', 32, 2, { boss_model = 'em046_22', stages = { 'aab', 'Aab', '!' } })

-- The drakes' nest: the drake in each of its fiercer ways, the storm drake calling its own lightning and the ice drake
-- hurling more ice, with wolves and boars before it.
local NEST_WORLD = 23
local DRAKE, WOLF, BOAR = 23, 13, 35
local SELF_LIGHTNING, THREE_LINES, ICE_VERY_HARD, STORM_VERY_HARD, ICE_CHALLENGE = 2301, 2302, 2303, 2304, 2305 -- its appear types
events.world(NEST_WORLD, '竜の巣窟', 14, 28, { note = '雷と氷の竜に挑め', emoji = '🐉', tint = '#ffe28a', color = '#6a5a2a' })
local nest = { place = 4, families = { WOLF, BOAR }, tier = 3, rewards = { m.orb(2, 2), m.orb(4, 2) }, boss_family = DRAKE }
local function nest_quest(id, name, level, element, variant, stages)
    events.quest({ id = id, world_id = NEST_WORLD, name = name },
        merge(nest, { level = level, boss_element = element, boss_variant = variant, stages = stages or { 'abb', '!' } }), { m.coins(10) })
end
nest_quest(2301, '雷を呼ぶ竜', 22, LIGHT, SELF_LIGHTNING)
nest_quest(2302, '三筋の雷の竜', 26, LIGHT, THREE_LINES)
nest_quest(2303, '氷礫の竜', 28, WATER, ICE_VERY_HARD)
nest_quest(2304, '猛る雷竜', 32, LIGHT, STORM_VERY_HARD, { 'abb', 'Aab', '!' })
nest_quest(2305, '氷竜の挑戦', 36, WATER, ICE_CHALLENGE, { 'abb', 'Aab', '!' })
