-- What beaten enemies leave, for each tier of quest.
local m = require('materials')
local waves = require('story.waves')

local GOLD_BOX, SILVER_BOX, BRONZE_BOX, RAINBOW_BOX = 1, 2, 3, 4
local BOX_OF_GRADE = { BRONZE_BOX, SILVER_BOX, GOLD_BOX }
local SKILLED_JOBS = 7

local function prize(material, weight, box) return merge(material, { weight = weight, treasure_type = box }) end

local function gear(grade, weight)
    local prizes = { prize(m.equipment(m.ornament_id(grade)), weight * 2, BOX_OF_GRADE[grade]) }
    for job = 1, SKILLED_JOBS do table.insert(prizes, prize(m.equipment(m.weapon_id(job, grade)), weight, BOX_OF_GRADE[grade])) end
    return prizes
end

for tier = 1, waves.TIERS do
    local grade = math.min((tier + 1) // 2, 3)
    local better = math.min(grade + 1, 3)
    local orbs, crystals = {}, {}
    for element = 1, 5 do
        orbs[element] = prize(m.orb(element), 1)
        crystals[element] = prize(m.crystal(element), 1)
    end
    local medals = {
        prize(m.item(m.HERO_MEDAL), 6, SILVER_BOX), prize(m.item(m.GOLDEN_KEY), 3, GOLD_BOX), prize(m.item(m.STAR_FRAGMENT, 5), 1, RAINBOW_BOX),
        prize(m.item(m.SECRET_NOTE), 1, GOLD_BOX),
    }
    m.drops {
        { id = waves.drop_id(tier, 'plain'), treasure_chance = 1200, treasures = concat(gear(grade, 10), gear(better, 1)), orb_chance = 3500, orbs = orbs },
        { id = waves.drop_id(tier, 'strong'), treasure_chance = 10000, treasures = concat(gear(grade, 5), gear(better, 2), medals), orb_chance = 5000, orbs = crystals },
    }
end
