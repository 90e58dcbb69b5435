-- The growth boards, and the prices of luck and of limit-break points.
local cast = require('art.cast')
local icons = require('ui.icons')
local m = require('materials')

local HIGHEST_LUCK = 100
local GROWTH_SPHERES, LIMIT_BREAK_SPHERES = 12, 5
local SPHERES_BEFORE_EVOLVING = 8
-- The board's last cell gives no strength but a blue-silver weapon of the hero's own kind (a cell's effect is one).
local PRESENT = { name = '蒼銀の武器', icon_id = icons.sphere('🎁') }
local MATERIAL = 10
local PRESENTED_GRADE = 2

-- A board is one path that takes these in turn.
-- The icons are the sphere icons' fixed ids: heal, blade, shield and blast.
local effects = {
    { effect_type = 1, effect_value = 40, name = 'HP', icon_id = 8 },
    { effect_type = 2, effect_value = 12, name = '攻撃力', icon_id = 6 },
    { effect_type = 5, effect_value = 6, name = '防御力', icon_id = 7 },
    { effect_type = 3, effect_value = 12, name = '魔力', icon_id = 12 },
}

-- Abilities that a board teaches. Each effect merges with a second value of itself as its parameter row says: a
-- race's share adds up, an element's flat power keeps the larger, and raised skills stand side by side.
local ADD, LARGER, SIDE_BY_SIDE = 0, 1, 2
declare_master('skill/ability_param', { ability_type = { 'whole', values = { ADD, LARGER, SIDE_BY_SIDE }, optional = true }, is_percent = { 'flag', optional = true } })
declare_master('skill/ability', {
    name = 'text', description = 'text', icon_id = { 'whole', min = 1, names = 'icon', as = icons.NAMES.ability }, level = { 'whole', min = 1 },
    effect_id = { 'whole', ref = 'skill/ability_param' }, effect_value = 'whole',
})
local BEAST_ATK_PERUP, FIRE_ATK_PLUS, SKILL_LEVEL_UP, MULTI_ALL_UNIT_DAMAGE_UP_PER = 22, 11, 80, 140
master_rows('skill/ability_param', {
    { id = BEAST_ATK_PERUP, ability_type = ADD, is_percent = true },
    { id = MULTI_ALL_UNIT_DAMAGE_UP_PER, ability_type = ADD, is_percent = true },
    { id = FIRE_ATK_PLUS, ability_type = LARGER },
    { id = SKILL_LEVEL_UP, ability_type = SIDE_BY_SIDE },
})
local abilities = {
    hunter = {
        id = 1, name = '獣狩りの心得', description = '獣の敵に与えるダメージが15％上がる。', look = { '🐾' },
        effect_id = BEAST_ATK_PERUP, effect_value = 1500,
    },
    flame = {
        id = 2, name = '炎の申し子', description = '火属性の攻撃の威力が40上がる。', look = { '🔥', 1 },
        effect_id = FIRE_ATK_PLUS, effect_value = 40,
    },
    backstab = {
        id = 3, name = '急所の見切り', description = 'バックスタブのスキルレベルが1上がる。', look = { '🗡' },
        effect_id = SKILL_LEVEL_UP, effect_value = 7010,
    },
    -- Held from the start rather than learnt on a board (content/master/characters.lua).
    royal = {
        id = 4, name = '王家の威光', description = 'マルチプレイで、仲間全員の\n与えるダメージが10％上がる。', look = { '👑', 4 },
        effect_id = MULTI_ALL_UNIT_DAMAGE_UP_PER, effect_value = 1000,
    },
}
-- `look`: the emoji and element of its icon, which its cell on the board shows too.
for _, key in ipairs { 'hunter', 'flame', 'backstab', 'royal' } do
    local row = merge(abilities[key], { icon_id = icons.ability(table.unpack(abilities[key].look)), level = 1 })
    row.look = nil
    master_rows('skill/ability', { row })
end

-- A few heroes learn on their board, in place of a cell's strength: a skill of their own job that they lack, into
-- the free slot named, on the first tier's last cell; an ability on the premium cell before evolving. Only heroes
-- with slots to spare learn a skill, so that it never crowds a secret note's magic out of battle. By the cast's
-- numbers.
local SKILL_CELL, ABILITY_CELL = #effects, SPHERES_BEFORE_EVOLVING
local SKILL, ABILITY = 7, 8
-- Each lesson keeps its line, at which a slot that the hero's starting skills take is told.
local function lesson_of(entry) return merge(entry, { place = author_place(2) }) end
local teachings = {
    [7] = lesson_of { ability = abilities.flame }, -- Myrte, whose fire nobody beats
    [11] = lesson_of { skill = { id = 60031, name = 'イーグルアロー', slot = 2 }, ability = abilities.hunter }, -- Finn, the hunter
    [13] = lesson_of { ability = abilities.backstab }, -- Chloe, who strikes where it hurts
    [54] = lesson_of { skill = { id = 10151, name = 'ヴァルスドローズ', slot = 3 } }, -- Rosa, raised among the roses
    [55] = lesson_of { skill = { id = 70221, name = 'ムーンライトステップ', slot = 3 } }, -- Yoru, the dancer of the moonlit market
}
local BOOK_ICON = icons.sphere('📖')

-- A lesson lands in a slot that the hero's starting skills leave free, and teaches a skill that it does not start
-- with: starting skills are handed out in content/master/characters.lua. A later hero's share stops before its
-- lesson's slot; the first two heroes of a job share their job's first skills out, and one added there may take it.
local SKILL_SLOTS = 4
at_end(function()
    for _, hero in ipairs(server_table('characters')) do
        local teaching = teachings[hero.identity_id] or {}
        local skill = teaching.skill
        if skill then
            local starting = hero.skill_ids or {}
            local what = ('hero %d\'s lesson %d (%s)'):format(hero.identity_id, skill.id, skill.name)
            if skill.slot <= #starting or skill.slot > SKILL_SLOTS then
                fail_at(teaching.place, ('%s goes into slot %d, but the hero starts with %d skills (%s) of %d slots: name a free slot'):format(
                    what, skill.slot, #starting, table.concat(starting, ', '), SKILL_SLOTS))
            end
            for _, id in ipairs(starting) do
                if id == skill.id then fail_at(teaching.place, ('%s teaches a skill that the hero starts with'):format(what)) end
            end
        end
    end
end)

-- What a cell gives in place of its strength, if anything: the cell's name and icon, and its effect's fields.
local function lesson(identity, position)
    local teaching = teachings[identity] or {}
    local skill, ability = teaching.skill, teaching.ability
    if position == SKILL_CELL and skill then
        return { name = skill.name, icon_id = BOOK_ICON, effect = { effect_type = SKILL, master_skill_id = skill.id, position = skill.slot } }
    end
    if position == ABILITY_CELL and ability then
        return { name = ability.name, icon_id = icons.sphere(table.unpack(ability.look)), effect = { effect_type = ABILITY, master_ability_id = ability.id, position = 1 } }
    end
    return nil
end

-- The two boards' tables. A cell's effect is a strength (HP, attack, magic, defence), a skill or an ability that it
-- teaches, or a material that it gives.
local IDENTITY = { 'whole', ref = 'character/character_identity' }
local CELL = {
    identity_id = IDENTITY, position = { 'whole', min = 1 }, pre_position = { 'whole', min = 0 },
    icon_id = { 'whole', min = 1, names = 'icon', as = icons.NAMES.sphere },
    detail = 'text', checkpoint = 'flag',
}
local EFFECT = {
    effect_type = { 'whole', values = { 1, 2, 3, 5, SKILL, ABILITY, MATERIAL } }, effect_value = { 'whole', min = 0 },
    cost_level = { 'whole', min = 1 }, position = { 'whole', min = 1, optional = true },
    master_skill_id = { 'whole', ref = 'skill/active_skill', optional = true }, master_ability_id = { 'whole', ref = 'skill/ability', optional = true },
}
for name, rule in pairs(m.FIELDS) do EFFECT[name] = merge(rule, { optional = true }) end
declare_master('character/sphere', merge(CELL, { coin_count = { 'whole', min = 0 }, release_evlove_count = { 'whole', min = 0 } }))
declare_master('character/sphere_effect', merge(EFFECT, { master_sphere_id = { 'whole', ref = 'character/sphere' } }))
declare_master('character/limitbreak_sphere', merge(CELL, { use_duplicate_point = 'flag', is_limitbreak_only = 'flag' }))
declare_master('character/limitbreak_sphere_effect', merge(EFFECT, {
    master_sphere_id = { 'whole', ref = 'character/limitbreak_sphere' }, job_type_id = { 'whole', min = 1, max = #cast.weapon_kinds },
}))
declare_master('character/sphere_required_material', merge(m.FIELDS, { master_sphere_id = { 'whole', ref = 'character/sphere' } }))
declare_master('character/limitbreak_sphere_required_material', merge(m.FIELDS, { master_sphere_id = { 'whole', ref = 'character/limitbreak_sphere' } }))
declare_master('character/limitbreak_character', { identity_id = IDENTITY, book_id = { 'whole', min = 1 } })
declare_master('character/limitbreak_sphere_required_duplicate_point_base', {
    job_type_id = { 'whole', min = 1, max = #cast.weapon_kinds }, effect_type = EFFECT.effect_type, effect_value = { 'whole', min = 0 },
    cost_level = { 'whole', min = 1 }, count = { 'whole', min = 1 },
})
declare_master('character/duplicate_point_required_material', m.FIELDS)
declare_master('character/luck_required_material', merge(m.FIELDS, { luck_count = { 'whole', min = 1 } }))

-- Adds one sphere with its effect to a board's tables, and gives its id and its tier; a `grant` (a lesson or a
-- material) takes the place of the strength that the position would give.
local function sphere(board, identity, position, fields, effect_fields, grant)
    local id, tier = identity * 1000 + position, (position - 1) // #effects + 1
    local strength = effects[(position - 1) % #effects + 1]
    local value = grant and 0 or strength.effect_value * tier
    master_rows('character/' .. board, { merge(fields, {
        id = id, identity_id = identity, position = position, pre_position = position - 1,
        icon_id = (grant or strength).icon_id, detail = grant and grant.name or ('%s +%d'):format(strength.name, value),
    }) })
    master_rows('character/' .. board .. '_effect', { merge(effect_fields, {
        effect_type = strength.effect_type, effect_value = value,
    }, grant and grant.effect, {
        id = id, master_sphere_id = id, cost_level = tier,
    }) })
    return id, tier
end

for _, hero in ipairs(cast.heroes) do
    local identity = hero.number
    for position = 1, GROWTH_SPHERES do
        -- The last sphere before evolving and the board's last are its premium spheres.
        local fields = {
            coin_count = position, release_evlove_count = position > SPHERES_BEFORE_EVOLVING and 1 or 0,
            checkpoint = position == SPHERES_BEFORE_EVOLVING or position == GROWTH_SPHERES,
        }
        local present = position == GROWTH_SPHERES and merge(PRESENT, {
            effect = merge(m.equipment(m.weapon_id(hero.job, PRESENTED_GRADE)), { effect_type = MATERIAL }),
        }) or nil
        local id, tier = sphere('sphere', identity, position, fields, nil, present or lesson(identity, position))
        master_rows('character/sphere_required_material', m.numbered({
            merge(m.gold(300 * tier), { master_sphere_id = id }), merge(m.orb(hero.element, 2 * tier), { master_sphere_id = id }),
        }, id * 10))
    end
    -- The brave board's last sphere, its premium one, opens only to the awakened, and costs materials: the awakening itself asks for
    -- every sphere that costs brave points to be open.
    for position = 1, LIMIT_BREAK_SPHERES do
        local is_last = position == LIMIT_BREAK_SPHERES
        local id = sphere('limitbreak_sphere', identity, position, { use_duplicate_point = not is_last, is_limitbreak_only = is_last, checkpoint = is_last }, { job_type_id = hero.job })
        if is_last then
            master_rows('character/limitbreak_sphere_required_material', m.numbered({
                merge(m.item(m.STAR_FRAGMENT, 20), { master_sphere_id = id }), merge(m.gold(10000), { master_sphere_id = id }),
            }, id * 10))
        end
    end
    master_rows('character/limitbreak_character', { { id = identity, identity_id = identity, book_id = identity } })
end

for job in ipairs(cast.weapon_kinds) do
    master_rows('character/limitbreak_sphere_required_duplicate_point_base', map(effects, function(effect, kind)
        return { id = job * 10 + kind, job_type_id = job, effect_type = effect.effect_type, effect_value = effect.effect_value, cost_level = 1, count = 1 }
    end))
end
master_rows('character/duplicate_point_required_material', m.numbered { m.item(m.STAR_FRAGMENT, 10) })

local luck = {}
for step = 1, HIGHEST_LUCK do luck[step] = merge(m.orb(m.LUCK_MEDAL, 1 + step // 25), { id = step, luck_count = step }) end
master_rows('character/luck_required_material', luck)
