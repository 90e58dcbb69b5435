-- The story: five worlds of four areas with three quests each, then the same worlds again on the hard course.
-- Worlds, areas and quests are numbered straight through, and the game counts on that.
local conversation = require('story.conversation')
local m = require('materials')
local rows = require('relations')
local obstacles = require('story.obstacles')
local waves = require('story.waves')

local FIRE, WATER, WOOD, LIGHT, DARK = 1, 2, 3, 4, 5
local ALTO, GARETH, MYRTE, SOPHIE = 'pl0001', 'pl0003', 'pl0007', 'pl0009'
local CONTINUE_PRICE = 5
local AREA_PLACES = { { -14, -27 }, { 15, -11 }, { -13, 5 }, { 9, 21 } }
local BARREL = 'om0500'
-- Each world ends on a boss family of its own: the drake in the meadow, the wyvern in the desert, the ice dragon on
-- the snowy peak, the wyrm in the volcano and the skeleton lord in the castle.
local WYVERN, ICE_DRAGON, WYRM, SKELETON_LORD = 3, 4, 16, 21
local ICE_DRAGON_HARD, WYRM_FIRE_UP, LORD_HARD = 402, 1601, 2101

-- `joins` are the characters who join after the second and the last area (on the hard course, its `hard.joins`).
-- `boss_lines` are what the world's boss says in its last quest, on both courses. On the hard course a world's boss may
-- fight as its fiercer variant (`hard_boss`, an appear type). `boss_family` puts another family than the drake at a world's end.
-- Past the first world the party that has played every quest stands a few levels above its foes, so the later worlds
-- strike harder and fall sooner: `vigour` multiplies their foes' hit points and `power` their attacks, and
-- `boss_vigour` and `boss_power` stand for them at the world's boss. A boss that lasts longer and strikes softer is the
-- steadier fight: a run of lucky flicks at its weak spot, or a blow that catches the whole party, decides less. `hard`
-- gives the same for the hard course, which the party meets at an unevolved hero's highest level (the first world's at
-- the level that the normal course leaves it) while its foes keep growing with the quests' levels; a fiercer boss
-- variant hurts by its ways more than by its strength, and so is given little `boss_power`. Where no family of an area
-- has a giant, the strongest kind of its first family stands in at the giant's place beside another of its kind, and
-- `stand_in_vigour` and `stand_in_power` keep the pair from wearing the party down one by one. A hard course's last
-- quest sets its strongest kind before the boss, which the party must get past with enough left for the boss, at
-- `last_strong_vigour` and `last_strong_power` where they are given.
local SHARE = { 'number', above = 0, optional = true }
local TUNING = {
    vigour = SHARE, power = SHARE, boss_vigour = SHARE, boss_power = SHARE, stand_in_vigour = SHARE, stand_in_power = SHARE,
    last_strong_vigour = SHARE, last_strong_power = SHARE, joins = { 'list', of = { 'whole', min = 1 }, optional = true },
}
local ELEMENT = { 'whole', min = 1, max = 5 }
-- A world as the comment above tells it, held so that a misspelt figure is refused rather than left at its default.
local WORLD = merge(TUNING, {
    name = 'text', element = ELEMENT, boss_element = merge(ELEMENT, { optional = true }), boss_family = { 'whole', min = 1, optional = true },
    hard_boss = { 'whole', min = 1, optional = true }, hard = { 'record', fields = TUNING }, areas = { 'list', of = 'list' },
    boss_lines = 'table', talk = { 'list', of = 'list' },
})
local function world(description) return need(('the world %s'):format(tostring(description.name)), description, WORLD, 'a world of the story') end

local worlds = {
    world {
        name = 'はじまりの草原', element = WOOD, joins = { 5, 2 }, boss_vigour = 1.5, boss_power = 0.75,
        hard = { vigour = 2.0, power = 4.5, boss_vigour = 0.8, boss_power = 0.4, last_strong_vigour = 1.5, last_strong_power = 2.0, joins = { 16, 17 } },
        areas = { { '風車の丘', 1, 25 }, { 'ささやきの森', 14, 6, 25 }, { 'ゴブリンの砦', 1, 41, 5 }, { '緑竜の巣', 13, 35, 1 } },
        boss_lines = { opening = 'グルル……星の灯はわたさぬぞ、\n小さき者どもめ！', at = { { 50, 'ぬうっ……！\n人の子にしては、なかなかやる！' } }, ending = 'まさか……\nこのわしが敗れるとは……' },
        talk = {
            { MYRTE, 'right', '見て、アルト！\n草原がモンスターだらけだよ！' },
            { ALTO, 'left', '星の灯が消えたせいだな。\nよし、思いきりぶつかっていくぞ！' },
            { GARETH, 'right', '敵をこちらへ飛ばしてくれ。\n私がスマッシュで打ち返そう。' },
        },
    },
    world {
        name = '灼熱の砂漠', element = FIRE, joins = { 12, 13 }, boss_family = WYVERN,
        vigour = 0.8, power = 1.5, boss_vigour = 1.2, boss_power = 1.0,
        hard = { vigour = 0.7, power = 2.1, boss_vigour = 0.8, boss_power = 0.6, stand_in_power = 0.8, joins = { 18, 19 } },
        areas = { { 'サボテン街道', 11, 48 }, { 'かげろうのオアシス', 33, 9, 11 }, { '砂に沈んだ都', 10, 27, 42 }, { '砂竜の神殿', 9, 12, 48 } },
        boss_lines = { opening = '砂の神殿へようこそ。\nここがおまえたちの墓場だ！', at = { { 50, 'この熱に耐えるとは……\nならば本気で焼きはらってくれる！' } }, ending = '灯は……持っていくがいい……' },
        talk = {
            { SOPHIE, 'right', 'なんて暑さでしょう……。\nみなさん、お水は足りていますか？' },
            { ALTO, 'left', '二つ目の灯はこの砂漠の奥だ。\n日が暮れる前に進もう！' },
        },
    },
    world {
        name = '白銀の雪山', element = WATER, joins = { 10, 4 }, boss_family = ICE_DRAGON, hard_boss = ICE_DRAGON_HARD,
        vigour = 0.75, power = 1.9, boss_vigour = 1.3, boss_power = 0.95,
        hard = { vigour = 0.825, power = 1.85, boss_vigour = 0.5, boss_power = 0.6, stand_in_vigour = 0.5, stand_in_power = 1.3, last_strong_vigour = 0.6, last_strong_power = 1.2, joins = { 20, 25 } },
        areas = { { '粉雪の峠', 34, 13, 47 }, { '凍てつく湖', 33, 25, 37 }, { '巨人の氷洞', 38, 26, 34 }, { '氷竜の頂', 2, 13, 12 } },
        boss_lines = { opening = '頂まで登ってきたか。\nその身ごと凍りつくがいい！', at = { { 50, '我が氷を砕くだと……！？\n小癪な者どもめ！' } }, ending = '春の風が……\nまた吹くというのか……' },
        talk = {
            { MYRTE, 'right', 'さ、寒い……！\n魔法の火まで凍っちゃいそう。' },
            { GARETH, 'left', '頂に竜の影が見える。\n足もとに気をつけて登るぞ。' },
        },
    },
    world {
        name = '紅蓮の火山', element = FIRE, joins = { 6, 14 }, boss_family = WYRM, hard_boss = WYRM_FIRE_UP,
        vigour = 0.7, power = 2.3, boss_vigour = 1.1, boss_power = 1,
        hard = { vigour = 0.75, power = 2.1, boss_vigour = 0.5, boss_power = 0.6, last_strong_vigour = 0.4, last_strong_power = 1.0, joins = { 21, 22 } },
        areas = { { '火の粉の山道', 20, 26, 52 }, { '溶岩の川', 9, 25, 20 }, { '黒鉄の坑道', 2, 42, 41 }, { '炎竜の火口', 38, 20, 12 } },
        boss_lines = { opening = '灯の炎は我がものだ！\nまとめて焼きつくしてくれる！', at = { { 50, 'グオオ……まだだ！\nまだ燃えつきはせぬ！' } }, ending = '火が……消えていく……' },
        talk = {
            { ALTO, 'left', '地面が揺れてる……。\n山が怒っているみたいだ。' },
            { SOPHIE, 'right', '灯を奪われて苦しいのです。\n早く取り戻してあげましょう。' },
        },
    },
    world {
        name = '常闇の城', element = DARK, boss_element = LIGHT, joins = { 8, 15 }, boss_family = SKELETON_LORD, hard_boss = LORD_HARD,
        vigour = 0.65, power = 2.7, boss_vigour = 0.8, boss_power = 1.4,
        hard = { vigour = 0.8, power = 1.75, boss_vigour = 1.0, boss_power = 0.6, last_strong_vigour = 0.6, last_strong_power = 1.15, joins = { 23, 24 } },
        areas = { { '嘆きの城門', 10, 26 }, { '影の回廊', 50, 42, 10 }, { '星なき塔', 12, 50, 37 }, { '骸骨王の玉座', 50, 2, 20 } },
        boss_lines = { opening = 'よくぞ玉座まで来た。\nだが星は二度と夜空に戻らぬ！', at = { { 50, '我が骨をここまで砕くとは……！\nおのれ、星の子らめ！' } }, ending = 'ばかな……\n星の光が……まぶしい……' },
        talk = {
            { GARETH, 'right', 'ここが最後の灯のありかだ。\n王女もこの城に囚われている。' },
            { ALTO, 'left', 'みんな、ここまでありがとう。\n夜空に星を取り戻そう！' },
        },
    },
}

-- The stages of a world's twelve quests.
local layouts = {
    { 'aa', 'ab', 'Aab' }, { 'bb', 'aab', 'Bab' }, { 'aab1', 'abb', 'Aabb' },
    { 'ab', 'abc11', 'Acc' }, { 'bcc', 'aabb', 'Bac11' }, { 'abc', 'aacc11', '&ab' },
    { 'aab', 'bbc11', 'Aabc' }, { 'acc', 'abbc', 'Bbac11' }, { 'abc11', 'aabcc', '&Abb' },
    { 'abb', 'aacc11', 'Abbc' }, { 'bcc11', 'Babc', '&bc' }, { 'abc', 'Aabc11', '!' },
}
-- The first world's first quests, where a new player learns to flick, bring fewer foes: each falls to a good flick.
-- In the goblins' fort a shield bearer stands beside its allies rather than before them, and never two in a stage:
-- head on, a flick only strikes its shield, and the last one standing would hold a stage up for rounds.
local FIRST_WORLD_LAYOUTS = {
    { 'aa', 'b', 'Aa' }, { 'b', 'ab', 'Bab' }, { 'ab1', 'abb', 'Aab' },
    [8] = { 'abc', 'aab', 'Bbca11' }, [9] = { 'abc11', 'acab', '&Ab' },
}
-- The hard course's fort keeps its numbers, yet it too sets no more than one shield bearer in a stage. Its last quest
-- brings one foe fewer to each stage before the drake: at the hard course's strength, three or four foes at once could
-- bring down a party that was still whole, and the drake never had its fight.
local HARD_FIRST_WORLD_LAYOUTS = {
    [8] = { 'abc', 'abbc', 'Bbac11' }, [9] = { 'abc11', 'acabb', '&Abb' }, [12] = { 'ab', 'Aab11', '!' },
}
-- Each area's three quests. A quest's name is its own: the menus show it under or beside its area's name.
local QUEST_NAMES = {
    ['風車の丘'] = { 'そよ風の小道', '回る風車', '丘の見張り番' },
    ['ささやきの森'] = { '木もれ日の道', 'ざわめく木立', '森の番人' },
    ['ゴブリンの砦'] = { '砦の外壁', '見張りやぐら', 'ゴブリンの大将' },
    ['緑竜の巣'] = { '竜の足あと', 'しげみの奥', '緑竜との対決' },
    ['サボテン街道'] = { '砂ぼこりの道', 'トゲの並木', '街道の荒くれ' },
    ['かげろうのオアシス'] = { 'ゆらめく水辺', 'ヤシの木かげ', '泉のほとりの主' },
    ['砂に沈んだ都'] = { '崩れた城門', '埋もれた市場', '砂の王宮' },
    ['砂竜の神殿'] = { '神殿の石段', '灼熱の回廊', '砂竜との対決' },
    ['粉雪の峠'] = { '雪の積もる道', '吹きすさぶ尾根', '峠の番人' },
    ['凍てつく湖'] = { '氷の岸辺', 'ひび割れた湖面', '湖の底の主' },
    ['巨人の氷洞'] = { 'つららの通路', '青く光る奥地', '氷の巨人' },
    ['氷竜の頂'] = { '凍える岩場', '頂への道', '氷竜との対決' },
    ['火の粉の山道'] = { 'くすぶる坂道', '焦げた岩場', '山道の荒くれ' },
    ['溶岩の川'] = { '煮えたぎる岸', '岩の飛び石', '川の主' },
    ['黒鉄の坑道'] = { 'トロッコの線路', '鉱石の眠る奥', '坑道の親方' },
    ['炎竜の火口'] = { '火口への道', '燃えさかる縁', '炎竜との対決' },
    ['嘆きの城門'] = { 'さまよう跳ね橋', '閉ざされた門', '門の守護者' },
    ['影の回廊'] = { 'ゆらめく燭台', '鏡の間', '回廊にひそむ影' },
    ['星なき塔'] = { 'らせん階段', '崩れた展望台', '塔の支配者' },
    ['骸骨王の玉座'] = { '玉座への扉', '稲妻の広間', '骸骨王との決戦' },
}
local QUESTS_PER_AREA = 3
local courses = { { first_level = 1, continue_price = CONTINUE_PRICE }, { first_level = 45, continue_price = CONTINUE_PRICE * 2 } }

declare_master('quest/world', {
    identity_id = { 'whole', min = 1 }, cource = { 'whole', min = 1, max = #courses }, name = 'text',
    pre_world_id = { 'whole', ref = 'quest/world', none = 0 },
})
declare_master('quest/area', {
    world_id = { 'whole', ref = 'quest/world' }, name = 'text', pre_area_id = { 'whole', ref = 'quest/area', none = 0 },
    icon_index = { 'whole', min = 0 }, position_x = 'whole', position_y = 'whole',
})
local REWARD_GROUP = { 'whole', ref = 'quest/reward_group', key = 'group_id' }
declare_master('quest/quest', {
    area_id = { 'whole', ref = 'quest/area' }, name = 'text', difficulty_desc = 'text', is_top = 'flag', is_world_clear = 'flag',
    pre_quest_id = { 'whole', ref = 'quest/quest', none = 0 }, first_reward_group_id = REWARD_GROUP,
    reward_group_id = merge(REWARD_GROUP, { none = 0, optional = true }), continuable_count = { 'whole', min = 0 },
    restriction_id = { 'whole', ref = 'quest/restriction', none = 0, optional = true },
})
declare_master('quest/reward_group', merge(m.FIELDS, { group_id = { 'whole', min = 1 } }))
-- Each world, area and quest opens after the one before it, which opens in its turn: a loop never opens. An area lists
-- the quests that follow its first one, so a quest follows one of its own area.
local NEVER_OPENS = 'a prerequisite that is never cleared keeps it shut'
declare_together('quest/world', { rows.chain { 'pre_world_id', none = 0, say = NEVER_OPENS } })
declare_together('quest/area', { rows.chain { 'pre_area_id', none = 0, say = NEVER_OPENS } })
declare_together('quest/quest', { rows.chain { 'pre_quest_id', none = 0, same = 'area_id', say = NEVER_OPENS } })

local function first_rewards(course, world, area, step)
    if step < QUESTS_PER_AREA then return { m.coins(course * 2) } end
    local joins = course == 1 and world.joins or (world.hard or {}).joins or {}
    local joining = joins[area / 2]
    return { m.coins(course * 5), joining and m.character(joining) or m.crystal(world.element, course * 2) }
end

local function add_quest(course, number, area, area_id, step)
    local world, id = worlds[number], (area_id - 1) * QUESTS_PER_AREA + step
    local index = (area - 1) * QUESTS_PER_AREA + step
    local level = courses[course].first_level + ((number - 1) * #layouts + index - 1) * 2 // 3
    local tuning = course == 1 and world or world.hard or {}
    local is_last = index == #layouts
    local area_name = world.areas[area][1]
    local name = assert((QUEST_NAMES[area_name] or {})[step], ('%s has no name for its quest %d'):format(area_name, step))
    assert(not name:find(area_name, 1, true), name .. ' repeats the name of its area')
    master_rows('quest/quest', { {
        id = id, area_id = area_id, is_top = step == 1, pre_quest_id = step > 1 and id - 1 or 0, is_world_clear = index == #layouts,
        name = name, difficulty_desc = tostring(level),
        first_reward_group_id = id, continuable_count = courses[course].continue_price,
    } })
    master_rows('quest/reward_group', m.numbered(map(first_rewards(course, world, area, step), function(reward)
        return merge(reward, { group_id = id })
    end), id * 10))
    waves.quest {
        kind = 'Story', id = id, area = area_name, level = level, place = number, element = world.element, tier = course == 1 and number or waves.TIERS,
        boss_family = world.boss_family, boss_element = world.boss_element, boss_variant = course > 1 and world.hard_boss or nil, obstacles = (obstacles[number] or {})[index],
        families = { table.unpack(world.areas[area], 2) }, objects = { BARREL }, rewards = { m.orb(world.element) },
        vigour = tuning.vigour, power = tuning.power, boss_vigour = tuning.boss_vigour, boss_power = tuning.boss_power,
        stand_in_vigour = tuning.stand_in_vigour, stand_in_power = tuning.stand_in_power,
        strong_vigour = is_last and tuning.last_strong_vigour or nil, strong_power = is_last and tuning.last_strong_power or nil,
        stages = number == 1 and (course == 1 and FIRST_WORLD_LAYOUTS or HARD_FIRST_WORLD_LAYOUTS)[index] or layouts[index],
        boss_lines = is_last and world.boss_lines or nil,
    }
end

for course in ipairs(courses) do
    for number, world in ipairs(worlds) do
        local world_id = (course - 1) * #worlds + number
        master_rows('quest/world', { { id = world_id, identity_id = number, cource = course, name = world.name, pre_world_id = world_id - 1 } })
        for area, place in ipairs(AREA_PLACES) do
            local area_id = (world_id - 1) * #AREA_PLACES + area
            master_rows('quest/area', { {
                id = area_id, world_id = world_id, name = world.areas[area][1], pre_area_id = area > 1 and area_id - 1 or 0,
                icon_index = area == #AREA_PLACES and 1 or 0, position_x = place[1], position_y = place[2],
            } })
            for step = 1, QUESTS_PER_AREA do add_quest(course, number, area, area_id, step) end
        end
    end
end

-- Each world's conversation plays once, before its first quest.
local IN_BATTLE, BEFORE_QUEST, STORY_QUEST = 2, 2, 1
for number, world in ipairs(worlds) do
    conversation(merge(world.talk, {
        id = 100 + number, background = number,
        info = { scene_id = IN_BATTLE, call_id = BEFORE_QUEST, view_count = 1, battle_quest_category = STORY_QUEST, battle_quest_target_id = waves.stage_id((number - 1) * #layouts + 1, 1) },
    }))
end
