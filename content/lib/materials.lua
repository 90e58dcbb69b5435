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

-- The fields of a material, which the server must be able to give: a kind that a player can own, a row of its kind's
-- table, and a count of one or more. A table of rewards or prices declares them beside its own, flattened into its
-- rows: merge(materials.FIELDS, { group_id = ... }).
materials.FIELDS = {
    material_type = { 'whole', values = { ITEM, EQUIPMENT, CHARACTER, GOLD, FREE_COIN, ORB } },
    material_id = {
        'whole', min = 0, ref = function(row) return TABLES[row.material_type] end,
        say = 'a whole number that is the id of a row of the table of its material_type (item/item, equipment/equipment or character/character)',
    },
    count = { 'whole', min = 1 },
}

-- A material held in a field of its own, with further fields of the record that holds it.
function materials.record(extra) return { 'record', fields = merge(materials.FIELDS, extra) } end

-- What beaten enemies leave: a prize that the server cannot give would make it refuse the finish of every quest whose
-- enemies carry that drop. Each prize is held to the material's fields, and told at the author's line.
local PRIZE = materials.record { weight = { 'whole', min = 1, optional = true }, treasure_type = { 'whole', min = 1, max = 4, optional = true } }
declare_server('drops', {
    id = { 'whole', min = 1 }, treasure_chance = { 'whole', min = 0, max = 10000 }, orb_chance = { 'whole', min = 0, max = 10000 },
    treasures = { 'list', of = PRIZE }, orbs = { 'list', of = PRIZE },
}, 'id')

function materials.drops(rows) server_rows('drops', rows) end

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
