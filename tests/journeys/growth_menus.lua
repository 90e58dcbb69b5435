-- The character menu's growth menus, by taps: brave points bought with star fragments, the brave board opened three
-- cells ahead for their summed brave points (which the server agrees to after a restart), luck, and hero points that
-- reach the top and close their menu.
local player = require('player')
local home = require('home')
local stored_player = stored

local HERO_MEDAL, LUCK_MEDAL, STAR_FRAGMENT = 43, 42, 44
local ITEM, ORB = 1, 7

local function front_member()
    return post('/api/party/list', '{}'):match('"character_player_character_id":"([^"]+)"')
end

-- What the server keeps of the front member, by a pattern that captures it.
local PATTERNS = {
    hero_point = '"add_hero_point":(%d+)',
    duplicate_point = '"duplicate_point":{[^}]-"current":(%d+)',
    brave_board = '"limitbreak_sphere":{[^}]-"sphere_status":"(%d+)"',
    luck = '"add_luck":(%d+)',
}
local function stored(what)
    local answer = post('/api/home/home', '{}')
    local at = answer:find('"id":"' .. front_member() .. '"', 1, true)
    return answer:match(PATTERNS[what], at)
end

-- How many of an item the server says the player holds.
local function held(kind, id)
    for listed_kind, listed_id, count in stored_player():gmatch('%[(%d+),(%d+),(%d+)%]') do
        if tonumber(listed_kind) == kind and tonumber(listed_id) == id then return tonumber(count) end
    end
    return 0
end

-- The medals that a level of luck costs, by the luck table: one, and one more for every 25 levels.
local function luck_price(level) return 1 + level // 25 end

local function open_detail()
    player.press('OnParty')
    home.dismiss_until('CharacterDetail')
    player.press('CharacterDetail')
    player.wait_button('DetailBack')
    player.wait(1)
end

-- Opens a growth menu from the detail page, past its first word of help if it has one.
local function open(button, back)
    player.press(button)
    player.wait(1.5)
    if player.find_button('とじる') then player.press('とじる') end
    player.wait_button(back)
    player.wait(0.5)
end

home.reach()
local hero = front_member()
post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":50}'):format(hero))
post('/api/debug/evolve', ('{"character_player_character_id":"%s"}'):format(hero))
post('/api/debug/open_all_sphere', ('{"character_player_character_id":"%s"}'):format(hero))
post('/api/debug/add_item', ('{"material_id":%d,"material_type":%d,"count":100}'):format(HERO_MEDAL, ITEM))
post('/api/debug/add_item', ('{"material_id":%d,"material_type":%d,"count":10}'):format(LUCK_MEDAL, ORB))
post('/api/debug/add_item', ('{"material_id":%d,"material_type":%d,"count":35}'):format(STAR_FRAGMENT, ITEM))
restart()
home.reach()
open_detail()

-- Brave points: 35 fragments at 10 a point buy three of the four that the board's spheres cost.
open('OnDetailLimitBreakPointUp', 'LimitBreakPointMenuBack')
player.photo('brave_points')
player.press('LimitBreakPointMenuMax')
player.wait_text('+3')
player.press('LimitBreakPointMenuGrow')
player.wait_text('星のかけらを30消費して')
player.press('はい')
player.wait(2)
player.photo('brave_points_raised')
player.press('LimitBreakPointMenuBack')
player.wait_button('DetailBack')
player.wait(1)

-- The brave board: a tap on the third cell opens all three for three brave points.
open('OnDetailLimitBreakSphereBoard', 'LimitBreakBoardBack')
player.photo('brave_board')
local cells = {}
for _, button in ipairs(buttons()) do
    if button.name == 'SphereCell' then cells[#cells + 1] = button end
end
table.sort(cells, function(a, b) return a.y < b.y end)
assert(#cells == 5, 'the board shows ' .. #cells .. ' cells')
tap(cells[3].x, cells[3].y)
player.wait_text('勇者ボード解放')
player.wait(0.5)
player.photo('brave_board_dialog')
player.press('SphereRelease')
player.wait(4)
player.photo('brave_board_opened')
player.press('LimitBreakBoardBack')
player.wait_button('DetailBack')
player.wait(2)
assert(stored('duplicate_point') == '0', 'the server left ' .. tostring(stored('duplicate_point')))
restart()
home.reach()
assert(stored('brave_board'):sub(1, 4) == '1110', 'the server opened ' .. stored('brave_board'):sub(1, 4))
open_detail()

-- Luck, at rising prices: ten medals buy the first few levels, as many as they pay for.
local luck_before, medals_before = tonumber(stored('luck')), held(ORB, LUCK_MEDAL)
open('OnDetailLuckUp', 'LuckMenuBack')
player.press('LuckMenuMax')
player.wait(0.5)
local chosen = tonumber(player.wait_until('the luck chosen', function()
    for _, text in ipairs(texts()) do
        local plus = text:match('^%+(%d+)$')
        if plus then return plus end
    end
end))
local cost = 0
for level = luck_before + 1, luck_before + chosen do cost = cost + luck_price(level) end
assert(cost <= medals_before and cost + luck_price(luck_before + chosen + 1) > medals_before,
    ('the most luck that %d medals buy from %d is not +%d'):format(medals_before, luck_before, chosen))
player.photo('luck')
player.press('LuckMenuGrow')
player.wait_text('ラック成長確認')
player.press('はい')
player.wait(2)
player.photo('luck_raised')
assert(player.sees(tostring(luck_before + chosen)), 'the menu does not show the luck raised to ' .. (luck_before + chosen))
player.press('LuckMenuBack')
player.wait_button('DetailBack')
player.wait(1)
assert(tonumber(stored('luck')) == luck_before + chosen,
    ('the server has luck %s, not %d'):format(tostring(stored('luck')), luck_before + chosen))
assert(held(ORB, LUCK_MEDAL) == medals_before - cost,
    ('the server holds %d medals, not %d'):format(held(ORB, LUCK_MEDAL), medals_before - cost))

-- Hero points: a hundred medals take them to the top, and the menu closes itself.
open('OnDetailHeroPointUp', 'HeroPointMenuBack')
player.press('HeroPointMenuMax')
player.wait_text('+100')
player.photo('hero_points')
player.press('HeroPointMenuGrow')
player.wait_text('英雄度上昇確認')
player.press('はい')
-- The raise shows under the input mask for 1.1 s; the menu then stays until 1.7 s.
player.wait(0.9)
player.photo('hero_points_raised')
player.wait(0.6)
assert(player.find_button('HeroPointMenuBack'), 'the menu closed before its time')
player.wait(0.6)
assert(not player.find_button('HeroPointMenuBack'), 'the menu stayed open')
player.wait_button('DetailBack')
player.wait(2)
assert(stored('hero_point') == '100', 'the server has ' .. tostring(stored('hero_point')))

player.expect_no_warnings()
