-- The things that rewards and prices are made of, and the ids that several tables share.
local materials = {}

local ITEM, EQUIPMENT, CHARACTER, GOLD, FREE_COIN, ORB = 1, 2, 3, 4, 6, 7

local function material(material_type, id, count)
    return { material_type = material_type, material_id = id, count = count or 1 }
end

function materials.item(id, count) return material(ITEM, id, count) end
function materials.orb(id, count) return material(ORB, id, count) end
function materials.equipment(id) return material(EQUIPMENT, id) end
function materials.character(id) return material(CHARACTER, id) end
function materials.gold(count) return material(GOLD, 0, count) end
function materials.coins(count) return material(FREE_COIN, 0, count) end

-- The master table that holds each kind of material that a player can be given, by its id; gold and coins need none.
local TABLES = { [ITEM] = 'item/item', [ORB] = 'item/item', [EQUIPMENT] = 'equipment/equipment', [CHARACTER] = 'character/character' }
local UNCOUNTED = { [GOLD] = true, [FREE_COIN] = true }

-- Why the server could not give a player this material, or nil. Complete only inside at_end, once the tables are.
function materials.refusal(given)
    if (given.count or 1) < 1 then return ('gives %s of it (count)'):format(tostring(given.count)) end
    local name = TABLES[given.material_type]
    if not name then
        return not UNCOUNTED[given.material_type] and ('is of the material_type %s, which no player can own'):format(tostring(given.material_type)) or nil
    end
    for _, row in ipairs(master_table(name)) do
        if row.id == given.material_id then return nil end
    end
    return ('names the material_id %s, which %s lacks'):format(tostring(given.material_id), name)
end

-- What beaten enemies leave. A prize that the server cannot give would make it refuse the finish of every quest whose
-- enemies carry that drop, so each is told at the author's line, by its drop, its place and its list.
function materials.drops(rows)
    server_rows('drops', rows)
    at_end(function()
        for _, drop in ipairs(rows) do
            for _, field in ipairs { 'treasures', 'orbs' } do
                for index, prize in ipairs(drop[field] or {}) do
                    local refusal = materials.refusal(prize)
                    if refusal then error(("drop %d's prize %d (%s) %s"):format(drop.id, index, field, refusal), 0) end
                end
            end
        end
    end)
end

-- Orbs 1 to 5 are the elements' own; their crystals follow.
function materials.crystal(element, count) return material(ORB, 5 + element, count) end
materials.LUCK_MEDAL, materials.HERO_MEDAL, materials.STAR_FRAGMENT, materials.GOLDEN_KEY = 42, 43, 44, 45
-- A secret note: a page of a master's teachings, which only strong foes carry.
materials.SECRET_NOTE = 46
-- The ranking event's stamina potion; the event's menu looks it up by this id.
materials.RANKING_POTION = 47
-- A valuable that only proves the player's standing.
materials.GUILD_CREST = 49
-- Drawn from the gacha in place of premium currency.
materials.GACHA_TICKET = 48
-- The defence raid's boost items, used in a boss fight, and its stamina potion.
materials.SEED_OF_POWER, materials.SEED_OF_DEFENCE, materials.MYSTERY_NUT, materials.DEFENCE_POTION = 50, 51, 52, 53

-- Equipment 1 to 8 are the jobs' basic weapons. Those that can be owned come in grades 1 to 3.
function materials.weapon_id(job, grade) return job * 100 + grade end
function materials.ornament_id(number) return 900 + number end

-- Numbers rows that have no id of their own, going on from `first`.
function materials.numbered(rows, first)
    return map(rows, function(row, index) return merge(row, { id = (first or 1) + index - 1 }) end)
end

return materials
