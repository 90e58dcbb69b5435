-- Builds the server's quests from short descriptions:
--
--     waves.quest { kind = 'Story', id = 1, level = 1, place = 1, families = { 1, 25 }, stages = { 'aa', 'abb', 'Aab' } }
--
-- A stage is one letter for each enemy, the first standing at the back. 'a' is a plain member of the first family and
-- 'b' of the second; a capital is that family's strongest kind; '!' is the boss. A digit places that entry of `objects`.
-- '&' is the giant of one of the families, with the skills of a chieftain, or else the same as 'A'.
local arenas = require('art.places.arenas')
local materials = require('materials')
local models = require('art.models')
local scenery = require('art.places.scenery')

local waves = { TIERS = 6 }

local BIG, ELITE, LEADER = 1, 2, 3
local ELIMINATION = 1
local BOSS_OPENS, BOSS_HURT, BOSS_FALLS = 1, 2, 3
local BOSS_FAMILY = 23
local CHIEFTAIN_APPEAR_TYPES = { [9] = 901, [37] = 3701, [41] = 4101, [42] = 4201 }
-- The variant that a family's strongest kind plays in each element: the casters' and the sealers' elites each have a
-- spell of their own.
local ELITE_APPEAR_TYPES = { [12] = { 1221, 1222, 1223, 1224, 1225 }, [47] = { 4721, 4722, 4723, 4724, 4725 } }
local FIRST_SCALED_ID = 1000000
local FACING_PLAYERS = 180

-- In hundredths, and inside both the square and the round arena.
local PLAYER_PLACES = { { -110, -380 }, { 110, -380 }, { -320, -460 }, { 320, -460 } }
local FORMATIONS = {
    { { 0, 250 } },
    { { -180, 230 }, { 180, 230 } },
    { { 0, 380 }, { -270, 170 }, { 270, 170 } },
    { { 0, 450 }, { -320, 260 }, { 320, 260 }, { 0, 80 } },
    { { 0, 470 }, { -360, 330 }, { 360, 330 }, { -180, 80 }, { 180, 80 } },
    { { 0, 500 }, { -330, 380 }, { 330, 380 }, { -400, 100 }, { 400, 100 }, { 0, 150 } },
}
local OBJECT_PLACES = { { -520, -120 }, { 520, -120 }, { -200, -130 }, { 200, -130 } }
local HUNDREDTHS, ROOM = 100, 5

function waves.drop_id(tier, strength) return tier * 10 + (strength == 'strong' and 2 or 1) end
function waves.stage_id(quest_id, number) return quest_id * 10 + number end

-- The raid's and the ranking event's quests are numbered from 1, as the story's are, and a battle finds its
-- conversations by its stage: so their stages are numbered apart, or the story's first words would open them.
local STAGE_QUEST_OFFSETS = { Raid = 100000, Ranking = 200000 }
local function stage_id_of(quest, number) return waves.stage_id((STAGE_QUEST_OFFSETS[quest.kind] or 0) + quest.id, number) end

-- Enemies ------------------------------------------------------------------------------------------------------------

-- The rows that the families themselves declare, which are tuned for level 1.
local function originals()
    local infos = {}
    for _, info in ipairs(master_table('quest/enemy_info')) do infos[info.id] = info end
    return map(master_table('quest/enemy'), function(row)
        local info = infos[row.enemy_info_id]
        return row.id < FIRST_SCALED_ID and info
            and { row = row, family = tonumber(info.model_id:sub(3, 5)), model = info.model_id, type = info.type_id or 0, element = info.element_id } or nil
    end)
end

-- The declared enemy that comes nearest to the wish, so that a quest can be written ahead of its families.
local function nearest(wish)
    local best, best_score
    for _, enemy in ipairs(originals()) do
        local is_strong = enemy.type == ELITE or enemy.type == LEADER
        local score = ((enemy.type == BIG) == wish.is_boss and 8 or 0) + (enemy.family == wish.family and 4 or 0)
            + (is_strong == wish.is_strong and 2 or 0) + (enemy.element == wish.element and 1 or 0)
            + (wish.kind and enemy.type == wish.kind and 0.5 or 0) + (wish.model and enemy.model == wish.model and 16 or 0)
        if not best or score > best_score then best, best_score = enemy, score end
    end
    return best
end

local scaled_ids, scaled_count = {}, 0

-- How a declared row grows with the quest's level: a share at level 1, and a share more for each level above.
-- The first quests are short and gentle; by the dungeons' levels the rows have caught up with the party that a
-- player has trained by then.
local GROWTH = {
    hp = { first = 0.5, per_level = 0.08 },
    atk = { first = 1.2, per_level = 0.045 },
    magic = { first = 1.2, per_level = 0.045 },
    base_gold = { first = 1, per_level = 0.1 },
}
-- The boss at a world's end strikes harder than its level alone would make it.
local BOSS_POWER = 1.8
-- A new player's first quests are won in a few turns: at level 1 a plain foe has the share `hp` of its hit points, and
-- over the next `levels` levels it grows back to the full curve. A world's boss, at its end, is not spared.
local NOVICE = { levels = 7, hp = 0.35 }

local function novice_share(level)
    return math.min(1, NOVICE.hp + (1 - NOVICE.hp) * (level - 1) / NOVICE.levels)
end

-- A copy of the enemy's row for this level. Its strength keeps pace with a party of that level and its equipment;
-- `toughness` multiplies its hit points and gold, `share` its hit points alone, and `power` its attacks.
local function scaled(enemy, level, toughness, hp, power, share)
    local key = ('%d %d %d %s %s %s'):format(enemy.row.id, level, toughness, hp, power, share)
    if not scaled_ids[key] then
        scaled_count = scaled_count + 1
        scaled_ids[key] = FIRST_SCALED_ID + scaled_count
        local function grown(field, factor)
            local growth = GROWTH[field]
            return math.floor((enemy.row[field] or 0) * (growth.first + growth.per_level * (level - 1)) * (factor or 1))
        end
        master_rows('quest/enemy', { merge(enemy.row, {
            id = scaled_ids[key], pk = scaled_ids[key], level = level, hp = hp or grown('hp', share) * toughness,
            atk = grown('atk', power), magic = grown('magic', power), base_gold = grown('base_gold') * toughness,
        }) })
    end
    return scaled_ids[key]
end

-- What the quest itself makes of a foe's hit points and of its attacks, beside what its kind and level make of them.
local function hp_share(quest, is_boss)
    return is_boss and (quest.boss_vigour or quest.vigour or 1) or novice_share(quest.level) * (quest.vigour or 1)
end
local function power_of(quest, is_boss)
    return is_boss and BOSS_POWER * (quest.boss_power or quest.power or 1) or quest.power or 1
end

local function chieftain_of(quest)
    for _, family in ipairs(quest.families) do
        local giant = nearest { family = family, is_boss = true, element = quest.element }
        if giant and giant.family == family and giant.type == BIG then
            local model = models.enemy(giant.model)
            return {
                wall = model.Reach or model.Radius,
                id = scaled(giant, quest.level, 1, nil, power_of(quest, false), hp_share(quest, false)), is_boss = false,
                drop_id = waves.drop_id(quest.tier or 1, 'strong'), position = { unit_appear_type = CHIEFTAIN_APPEAR_TYPES[family] },
            }
        end
    end
end

-- The quest as the strongest kind that stands in for a missing giant sees it.
local function stand_in_quest(quest)
    if not (quest.stand_in_vigour or quest.stand_in_power) then return quest end
    return merge(quest, { vigour = quest.stand_in_vigour or quest.vigour, power = quest.stand_in_power or quest.power })
end

-- The quest as its strongest kinds see it, where it gives them figures of their own.
local function strong_quest(quest)
    if not (quest.strong_vigour or quest.strong_power) then return quest end
    return merge(quest, { vigour = quest.strong_vigour or quest.vigour, power = quest.strong_power or quest.power })
end

local function enemy_of(letter, quest, number, is_stand_in)
    if letter == '&' then return chieftain_of(quest) or enemy_of('A', stand_in_quest(quest), number, true) end
    local is_boss, is_strong = letter == '!', letter:match('%u') ~= nil
    if is_strong and not is_stand_in then quest = strong_quest(quest) end
    local family = is_boss and (quest.boss_family or BOSS_FAMILY) or quest.families[(letter:lower():byte() - ('a'):byte()) % #quest.families + 1]
    local leads = is_strong and quest.leaders
    local enemy = nearest {
        family = family, is_boss = is_boss, is_strong = is_strong, kind = leads and LEADER or nil,
        element = is_boss and quest.boss_element or (quest.stage_elements or {})[number] or quest.element,
        model = is_boss and quest.boss_model or nil,
    }
    if not enemy then return nil end
    local variant = ((quest.variants or {})[number] or {})[letter]

    -- A plain kind that stands in for a stronger one gets the hit points of its part; a boss that the quest names by its
    -- model stands in for nothing.
    local is_named = is_boss and quest.boss_model == enemy.model
    local toughness = (enemy.type ~= 0 or is_named) and 1 or is_boss and 6 or is_strong and 2 or 1
    local model = models.enemy(enemy.model)
    return {
        wall = model.Reach or model.Radius,
        id = scaled(enemy, quest.level, toughness, quest[is_boss and 'boss_hp' or 'hp'], power_of(quest, is_boss), hp_share(quest, is_boss)),
        -- A boss that the quest names by its model is the boss of its stage, whatever its kind.
        is_boss = is_boss and (enemy.type == BIG or is_named),
        drop_id = waves.drop_id(quest.tier or 1, (is_boss or is_strong) and 'strong' or 'plain'),
        position = variant and { unit_appear_type = variant }
            or is_boss and quest.boss_variant and { unit_appear_type = quest.boss_variant }
            or is_strong and not leads and ELITE_APPEAR_TYPES[family] and { unit_appear_type = ELITE_APPEAR_TYPES[family][enemy.element] } or nil,
    }
end

local function object_of(model_id)
    for _, row in ipairs(master_table('quest/om')) do
        if row.model_id == model_id then return { id = row.id } end
    end
end

-- Stages -------------------------------------------------------------------------------------------------------------

local function position(place, id, fields) return merge({ PosX = place[1], PosZ = place[2], position_id = id }, fields) end

-- A formation place moved in as far as an enemy with that wall circle needs, so that its whole body starts inside the
-- arena, round or square.
local function inside(place, wall, is_round)
    local room = function(half) return math.max(0, math.floor(half - wall * HUNDREDTHS - ROOM)) end
    if is_round then
        local most, length = room(arenas.RADIUS * HUNDREDTHS), math.sqrt(place[1] ^ 2 + place[2] ^ 2)
        if length <= most then return place end
        return { math.floor(place[1] * most / length), math.floor(place[2] * most / length) }
    end
    local x, z = room(arenas.SQUARE[1] / 2 * HUNDREDTHS), room(arenas.SQUARE[2] / 2 * HUNDREDTHS)
    return { math.max(-x, math.min(x, place[1])), math.max(-z, math.min(z, place[2])) }
end

local function stage_of(quest, number, layout)
    local enemies, objects = {}, {}
    for letter in layout:gmatch('[%a!&]') do enemies[#enemies + 1] = enemy_of(letter, quest, number) end
    for digit in layout:gmatch('%d') do objects[#objects + 1] = object_of((quest.objects or {})[tonumber(digit)]) end

    -- Waiting times count rounds, so the enemies strike in two alternating halves.
    local is_round = number == #quest.stages and quest.round_finale ~= false
    for index, enemy in ipairs(enemies) do
        local place = inside(FORMATIONS[#enemies][index], enemy.wall, is_round)
        enemy.wall = nil
        enemy.position = position(place, index, merge(enemy.position, {
            AngleY = FACING_PLAYERS, unit_type = 'em', initial_wait_time = 2 - index % 2, reset_wait_time = enemy.is_boss and 1 or 2,
        }))
    end
    -- The parts of a many-part boss stand where it stands, each a unit of its own or a record that it keeps.
    for _, boss in ipairs(layout:find('!') and quest.boss_parts and enemies or {}) do
        if boss.is_boss then
            for index, part in ipairs(quest.boss_parts) do
                local model = part.model:format(quest.boss_element or 1)
                local found = nearest { family = quest.boss_family, is_boss = part.is_boss or false, element = quest.boss_element, model = model }
                enemies[#enemies + 1] = found and {
                    id = scaled(found, quest.level, 1, nil, power_of(quest, true), hp_share(quest, true)), is_boss = false,
                    drop_id = waves.drop_id(quest.tier or 1, 'strong'),
                    position = merge(boss.position, { position_id = 30 + index, initial_wait_time = 2, reset_wait_time = 2, unit_appear_type = part.appear_type }),
                } or nil
            end
            break
        end
    end
    for index, object in ipairs(objects) do object.position = position(OBJECT_PLACES[index], 20 + index, { unit_type = 'om' }) end
    for _, obstacle in ipairs(number == 1 and quest.obstacles or {}) do
        local place = position({ obstacle[2], obstacle[3] }, 21 + #objects, { unit_type = 'om', AngleY = obstacle[4] })
        objects[#objects + 1] = merge(object_of(obstacle[1]), { position = place })
    end

    -- The boss speaks as its stage opens, as its hit points fall to each share that `boss_lines.at` gives, and as it falls.
    for _, boss in ipairs(quest.boss_lines and layout:find('!') and enemies or {}) do
        if boss.is_boss then
            local lines = quest.boss_lines
            local function speak(place, kind, message, percent)
                local scene = stage_id_of(quest, number) * 10 + place
                master_rows('quest/boss_message_info', { {
                    id = scene, is_event_quest = quest.kind ~= 'Story', quest_id = quest.id, stage_number = number,
                    boss_message_type = kind, boss_hp_percent = percent or 0, scene_id = scene,
                } })
                -- One row to each line of the words, so that the window marks every line as one that a tap moves on.
                local rows = {}
                for line in message:gmatch('[^\n]+') do
                    rows[#rows + 1] = { id = scene * 10 + #rows, scene_id = scene, enemy_id = boss.id, message = line }
                end
                master_rows('quest/boss_message', rows)
            end
            speak(0, BOSS_OPENS, lines.opening)
            for place, line in ipairs(lines.at or {}) do speak(place, BOSS_HURT, line[2], line[1]) end
            speak(9, BOSS_FALLS, lines.ending)
            break
        end
    end

    local stage = {
        stage = {
            id = stage_id_of(quest, number), stage_number = number, battle_type = ELIMINATION, fruit_flag = quest.fruit ~= false,
            bg_set_id = ('bg%03d_%02d'):format(quest.place, is_round and 2 or 1),
            bgm_id = layout:find('!') and 'bgm_boss' or 'bgm_battle', clear_turn = quest.clear_turn,
        },
        players = map(PLAYER_PLACES, function(place, slot) return position(place, 10 + slot, { unit_type = 'ch' .. slot }) end),
        enemies = enemies, objects = objects,
    }
    if quest.arrange then quest.arrange(stage, number) end
    return stage
end

-- `place` picks the scenery, `tier` the drops, and `element` the enemies' colour where they have it, or
-- `stage_elements[stage]` that of one stage's.
-- `area` names the story area that the quest belongs to, for the messages about it.
-- `hp` replaces the hit points of plain enemies, `boss_hp` those of the boss, `boss_family` its family (the drake's by default), `boss_variant` is the boss's appear type,
-- `boss_model` picks one kind of the boss's family by its model, `boss_parts` lists the parts that stand with a many-part
-- boss, each { model = a model id with %d for the element, appear_type =, is_boss = whether it is the boss's own row },
-- `vigour` and `power` multiply every foe's hit points and attacks, and `boss_vigour` and `boss_power`
-- the boss's in their place, `stand_in_vigour` and `stand_in_power`
-- those of the strongest kind that stands at '&' for a missing giant, `strong_vigour` and `strong_power` those of the
-- strongest kinds that the capitals place,
-- `leaders` makes a capital the family's leader where it has one, `variants[stage][letter]` gives those enemies of
-- that stage an appear type of their own, and `arrange(stage, number)` may move anybody.
-- `obstacles` stand in the first stage (see story.obstacles). `clear_turn` is the number of turns that a defence raid's
-- boss fight lasts: whoever stands at its end has held the boss off. `boss_lines` are what the boss says:
-- { opening = ..., at = { { percent, line }, ... }, ending = ... }.
-- What each foe of an event quest is worth while it is fought: `worth` = { table = a master table such as
-- 'raid/monster_point', key = its event column, event = the event's id, points = the points of the whole battle }. The
-- points are shared evenly, as the server shares them among the foes beaten, so that the battle's tally ends where the
-- server's reckoning does.
local function add_worth(worth, stages)
    local foes = 0
    for _, stage in ipairs(stages) do foes = foes + #stage.enemies end
    local rows, known = master_table(worth.table), {}
    for _, row in ipairs(rows) do
        if row[worth.key] == worth.event then known[row.monster_id] = true end
    end
    local next_id = #rows + 1
    for _, stage in ipairs(stages) do
        for _, enemy in ipairs(stage.enemies) do
            if not known[enemy.id] then
                known[enemy.id] = true
                master_rows(worth.table, { { id = next_id, [worth.key] = worth.event, monster_id = enemy.id, point = worth.points // foes } })
                next_id = next_id + 1
            end
        end
    end
end

-- A family that no enemy declares would be filled with whichever declared enemy comes nearest, without a word: so
-- every family that the quest names must be declared by the time that the content is read, and a boss that the quest
-- names by its model must be a kind of its family.
local function check_families(quest)
    local declared, models = {}, {}
    for _, enemy in ipairs(originals()) do
        declared[enemy.family] = true
        if enemy.family == (quest.boss_family or BOSS_FAMILY) then models[#models + 1] = enemy.model end
    end
    local function check(family, field)
        if declared[family] then return end
        error(('%s quest %d%s names the enemy family %s in %s, which no enemy declares'):format(quest.kind,
            quest.id, quest.area and (' (area ' .. quest.area .. ')') or '', tostring(family), field), 0)
    end
    for _, family in ipairs(quest.families) do check(family, 'families') end
    if quest.boss_family then check(quest.boss_family, 'boss_family') end
    if quest.boss_model then
        for _, model in ipairs(models) do if model == quest.boss_model then return end end
        table.sort(models)
        error(('%s quest %d has boss_model = \'%s\', which must be a model of its boss family %d (boss_family): one of %s'):format(
            quest.kind, quest.id, quest.boss_model, quest.boss_family or BOSS_FAMILY, table.concat(models, ', ')), 0)
    end
end

-- A stage's letters name the quest's families in order, its digits the entries of `objects`; anything else, or a
-- letter or digit past them, would quietly place another family or nothing at all.
local function check_stages(quest)
    for number, layout in ipairs(quest.stages) do
        for character in layout:gmatch('.') do
            local problem
            if character:match('%a') then
                local index = character:lower():byte() - ('a'):byte() + 1
                if index > #quest.families then
                    problem = ('the letter %s, but families names %d %s, so its letters go from a to %s'):format(character,
                        #quest.families, #quest.families == 1 and 'family' or 'families', string.char(('a'):byte() + #quest.families - 1))
                end
            elseif character:match('%d') then
                local count = #(quest.objects or {})
                if tonumber(character) < 1 or tonumber(character) > count then
                    problem = ('the digit %s, but objects names %d, so its digits go from 1 to %d'):format(character, count, count)
                end
            elseif character ~= '!' and character ~= '&' then
                problem = ("'%s', which is no letter, digit, '!' or '&'"):format(character)
            end
            if problem then
                fail(("%s quest %d has stages[%d] = '%s', which holds %s"):format(quest.kind, quest.id, number, layout, problem))
            end
        end
    end
    -- A variant of a stage that does not exist, or of a letter that its stage does not hold, would play nowhere.
    for number, variants in pairs(quest.variants or {}) do
        local layout = quest.stages[number]
        for letter, appear_type in pairs(variants) do
            local problem
            if not layout then
                problem = ('but stages names %d stages'):format(#quest.stages)
            elseif type(letter) ~= 'string' or #letter ~= 1 or not layout:find(letter, 1, true) then
                problem = ("but stages[%d] = '%s' holds no %s"):format(number, layout, tostring(letter))
            elseif math.type(appear_type) ~= 'integer' or appear_type < 1 then
                problem = 'which must be an appear type, a whole number of at least 1'
            end
            if problem then
                fail(('%s quest %d has variants[%d][%s] = %s, %s'):format(quest.kind, quest.id, number, tostring(letter), tostring(appear_type), problem))
            end
        end
    end
end

local ELEMENT = { 'whole', min = 1, max = 5 }
local SHARE = { 'number', above = 0, optional = true }
-- The options of a quest, as the comment above add_worth tells them.
local QUEST = {
    kind = { 'text', values = { 'Story', 'Event', 'Dungeon', 'Tutorial', 'Raid', 'Ranking', 'DefenceRaid', 'Arena' } },
    id = { 'whole', min = 1 }, level = { 'whole', min = 1 }, place = { 'whole', min = 1, max = #scenery.worlds, say = ('a whole number from 1 to %d, a world of art.places.scenery whose arenas the stages are fought in'):format(#scenery.worlds) },
    area = { 'text', optional = true },
    families = { 'list', of = { 'whole', min = 1 } }, stages = { 'list', of = 'text' },
    tier = { 'whole', min = 1, max = waves.TIERS, optional = true }, element = merge(ELEMENT, { optional = true }),
    stage_elements = { 'list', of = ELEMENT, optional = true },
    hp = { 'whole', min = 1, optional = true }, boss_hp = { 'whole', min = 1, optional = true }, gold = { 'whole', min = 0, optional = true },
    rewards = { 'list', of = materials.record(), optional = true },
    boss_family = { 'whole', min = 1, optional = true }, boss_element = merge(ELEMENT, { optional = true }),
    boss_variant = { 'whole', min = 1, optional = true }, boss_model = { 'text', optional = true },
    boss_parts = { 'list', optional = true, of = { 'record', fields = {
        model = 'text', appear_type = { 'whole', min = 1, optional = true }, is_boss = { 'flag', optional = true },
    } } },
    obstacles = { 'list', of = 'list', optional = true }, objects = { 'list', of = { 'text', ref = 'quest/om', key = 'model_id' }, optional = true },
    vigour = SHARE, power = SHARE, boss_vigour = SHARE, boss_power = SHARE, stand_in_vigour = SHARE, stand_in_power = SHARE,
    strong_vigour = SHARE, strong_power = SHARE, leaders = { 'flag', optional = true }, variants = { 'list', of = 'table', optional = true },
    arrange = { 'function', optional = true }, clear_turn = { 'whole', min = 1, optional = true },
    boss_lines = { 'record', optional = true, fields = {
        opening = 'text', ending = 'text',
        at = { 'list', optional = true, of = { 'list', say = 'a list { share of hit points, line }' } },
    } },
    worth = { 'record', optional = true, fields = {
        table = 'text', key = 'text', event = { 'whole', min = 1 }, points = { 'whole', min = 0 },
    } },
    fruit = { 'flag', optional = true }, round_finale = { 'flag', optional = true },
}

-- Where an enemy or a player stands, in hundredths, and how it waits.
local POSITION = { 'record', fields = {
    PosX = 'whole', PosZ = 'whole', position_id = { 'whole', min = 1 }, unit_type = 'text', AngleY = { 'whole', optional = true },
    initial_wait_time = { 'whole', min = 0, optional = true }, reset_wait_time = { 'whole', min = 0, optional = true },
    unit_appear_type = { 'whole', min = 0, optional = true },
} }
local function placed(table_name)
    return { 'record', fields = {
        id = { 'whole', ref = table_name }, position = POSITION, is_boss = { 'flag', optional = true },
        drop_id = { 'whole', ref = 'server/drops', optional = true },
    } }
end
declare_server('quests', {
    kind = QUEST.kind, id = { 'whole', min = 1 }, rewards = { 'list', of = materials.record() },
    base_gold = { 'whole', min = 0 }, base_exp = { 'whole', min = 0 }, base_character_exp = { 'whole', min = 0 },
    stages = { 'list', of = { 'record', fields = {
        stage = { 'record', fields = {
            id = { 'whole', min = 1 }, stage_number = { 'whole', min = 1 }, battle_type = { 'whole', min = 1 }, fruit_flag = 'flag',
            bg_set_id = { 'text', names = 'background' }, bgm_id = { 'text', names = 'sound' }, clear_turn = { 'whole', min = 1, optional = true },
        } },
        players = { 'list', of = POSITION }, enemies = { 'list', of = placed('quest/enemy') }, objects = { 'list', of = placed('quest/om') },
    } } },
}, { 'kind', 'id' })
declare_master('quest/boss_message_info', {
    is_event_quest = 'flag', quest_id = { 'whole', min = 1 }, stage_number = { 'whole', min = 1 },
    boss_message_type = { 'whole', values = { BOSS_OPENS, BOSS_HURT, BOSS_FALLS } }, boss_hp_percent = { 'whole', min = 0, max = 100 },
    scene_id = { 'whole', ref = 'quest/boss_message', key = 'scene_id' },
})
declare_master('quest/boss_message', { scene_id = { 'whole', min = 1 }, enemy_id = { 'whole', ref = 'quest/enemy' }, message = 'text' })

-- The quest is built once every family is declared; what goes wrong then is told at the author's line.
function waves.quest(quest)
    need(('%s quest %s'):format(quest.kind, quest.id), quest, QUEST, 'waves.quest')
    check_stages(quest)
    at_end(function()
        check_families(quest)
        local stages = map(quest.stages, function(layout, number) return stage_of(quest, number, layout) end)
        if quest.worth then add_worth(quest.worth, stages) end
        server_rows('quests', { {
            kind = quest.kind, id = quest.id, rewards = quest.rewards or {},
            base_gold = quest.gold or 80 + 20 * quest.level, base_exp = 40 + 20 * quest.level, base_character_exp = 70 + 32 * quest.level,
            stages = stages,
        } })
    end)
end

return waves
