-- The growth boards, and the prices of luck and of limit-break points.
local cast = require('art.cast')
local icons = require('ui.icons')
local m = require('materials')

local HIGHEST_LUCK = 100
local GROWTH_SPHERES, LIMIT_BREAK_SPHERES = 12, 5
local SPHERES_BEFORE_EVOLVING = 8
-- The board's last cell gives no strength but a blue-silver weapon of the hero's own kind (a cell's effect is one).
local PRESENT = { effect_type = 10, name = '蒼銀の武器', icon_id = icons.sphere('🎁') }
local PRESENTED_GRADE = 2

-- A board is one path that takes these in turn.
-- The icons are the sphere icons' fixed ids: heal, blade, shield and blast.
local effects = {
    { effect_type = 1, effect_value = 40, name = 'HP', icon_id = 8 },
    { effect_type = 2, effect_value = 12, name = '攻撃力', icon_id = 6 },
    { effect_type = 5, effect_value = 6, name = '防御力', icon_id = 7 },
    { effect_type = 3, effect_value = 12, name = '魔力', icon_id = 12 },
}

-- Adds one sphere with its effect to a board's tables, and gives its id and its tier; a `present` (a material) takes
-- the place of the strength that the position would give.
local function sphere(board, identity, position, fields, effect_fields, present)
    local id, tier = identity * 1000 + position, (position - 1) // #effects + 1
    local kind = (position - 1) % #effects + 1
    local effect = present and PRESENT or effects[kind]
    local value = present and 0 or effect.effect_value * tier
    master_rows('character/' .. board, { merge(fields, {
        id = id, identity_id = identity, position = position, pre_position = position - 1, icon_id = effect.icon_id,
        detail = present and effect.name or ('%s +%d'):format(effect.name, value),
    }) })
    master_rows('character/' .. board .. '_effect', { merge(effect_fields, present, {
        id = id, master_sphere_id = id, effect_type = effect.effect_type, effect_value = value, cost_level = tier,
    }) })
    return id, tier
end

for identity, hero in ipairs(cast.heroes) do
    for position = 1, GROWTH_SPHERES do
        -- The last sphere before evolving and the board's last are its premium spheres.
        local fields = {
            coin_count = position, release_evlove_count = position > SPHERES_BEFORE_EVOLVING and 1 or 0,
            checkpoint = position == SPHERES_BEFORE_EVOLVING or position == GROWTH_SPHERES,
        }
        local present = position == GROWTH_SPHERES and m.equipment(m.weapon_id(hero.job, PRESENTED_GRADE)) or nil
        local id, tier = sphere('sphere', identity, position, fields, nil, present)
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
