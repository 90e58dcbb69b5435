-- What a new player starts with, the tutorial's party, and the players whom the server makes up.
local cast = require('art.cast')
local m = require('materials')

local ALTO, GARETH, MYRTE, SOPHIE, FINN = 1, 3, 7, 9, 11
local FIRE_BALL, HEAL = 4000, 5000

-- A member of a party that the server hands out: a character, what it wears and the skills that it holds in place of
-- its own.
local MEMBER = { 'record', fields = {
    character_id = { 'whole', ref = 'character/character' }, level = { 'whole', min = 1, optional = true },
    equipment_ids = { 'list', of = { 'whole', ref = 'equipment/equipment' }, optional = true },
    skill_ids = { 'list', of = { 'whole', ref = 'skill/active_skill' }, optional = true },
} }
local PARTY = { 'list', of = MEMBER }
local MATERIALS = { 'list', of = m.record() }
declare_server('start', {
    title = 'text', gold = { 'whole', min = 0 }, free_coin = { 'whole', min = 0 }, max_equipment = { 'whole', min = 1 },
    characters = PARTY, belongings = MATERIALS, presents = MATERIALS, present_message = 'text', tutorial_party = PARTY, sudden_party = PARTY,
    sudden_host_bonuses = { 'whole', min = 0 }, sudden_reward = m.record(), sudden_message = 'text',
})
declare_server('rivals', {
    id = 'text', short_id = { 'whole', min = 1 }, name = 'text', lead = { 'whole', min = 1, max = 4 }, rank = { 'whole', min = 1 }, party = PARTY,
}, 'id')

local function armed(character_id, grade)
    return { character_id = character_id, equipment_ids = { m.weapon_id(cast.by_number[character_id].job, grade or 1) } }
end

local function knowing(member, skill_number)
    for _, skill in ipairs(master_table('skill/active_skill')) do
        if skill.model_id == skill_number and (skill.level or 1) == 1 then return merge(member, { skill_ids = { skill.id } }) end
    end
    fail(('the party member %d is to know the skill %d, which skill/active_skill lacks at level 1'):format(member.character_id, skill_number))
end

at_end(function()
    server_rows('start', { {
        title = 'かけだし冒険者', gold = 3000, free_coin = 50, max_equipment = 500,
        characters = { armed(ALTO), armed(MYRTE), armed(GARETH), armed(SOPHIE), { character_id = FINN } },
        belongings = { m.equipment(m.ornament_id(1)), m.orb(1, 5), m.item(m.GUILD_CREST) },
        presents = { m.coins(50), m.gold(2000) }, present_message = '冒険のはじまりを祝う贈り物です。',
        -- The lessons expect the second member to cast and the fourth to heal.
        tutorial_party = { armed(ALTO), knowing(armed(MYRTE), FIRE_BALL), armed(GARETH), knowing(armed(SOPHIE), HEAL) },
        -- Every member of a sudden multiplayer battle fights it with this party, whatever it owns; hosting pays a
        -- ticket for each guest for this many battles, and a guest's first clear pays one.
        sudden_party = { armed(ALTO), knowing(armed(MYRTE), FIRE_BALL), armed(GARETH), knowing(armed(SOPHIE), HEAL) },
        sudden_host_bonuses = 3, sudden_reward = m.item(m.GACHA_TICKET, 1),
        sudden_message = 'いきなりマルチのボーナスです。',
    } })
end)

-- Name, the character that they lend and their rank; the rest of their party follows the character in the cast.
local rivals = {
    { 'ひなた', 2, 14 }, { 'ごんぞう', 5, 37 }, { 'つきよ', 8, 9 }, { 'こはる', 12, 52 },
    { 'くろねこ', 13, 23 }, { 'あおい', 4, 6 }, { 'だいち', 10, 68 }, { 'すばる', 15, 31 },
}
server_rows('rivals', map(rivals, function(rival, number)
    local party = {}
    for place = 0, 3 do party[place + 1] = armed(cast.heroes[(rival[2] + place * 3 - 1) % #cast.heroes + 1].number) end
    return { id = 'rival-' .. number, short_id = 1000 + number, name = rival[1], lead = 1 + number % 4, rank = rival[3], party = party }
end))
