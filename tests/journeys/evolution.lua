-- Evolution from the character menu: one level short the dialog stops it; at the top level the confirmation leads to
-- the cut-scene, which plays to its end the first time and is skipped by a tap the second, and the result shows the
-- new form, which the server keeps, for the price that the card named.
local player = require('player')
local home = require('home')

local GOLD, PRICE, CRYSTALS = 20000, 5000, 5
local TOP_LEVEL = 50
-- What the first member, Alto, becomes.
local NEXT_TITLE, NEXT_LEVEL_CAP = '暁の剣士', 99

local function front_member()
    return post('/api/party/list', '{}'):match('"character_player_character_id":"([^"]+)"')
end

local function stored_form(id)
    local answer = post('/api/home/home', '{}')
    local at = answer:find('"id":"' .. id .. '"', 1, true)
    return tonumber(answer:match('"character_id":(%d+)', at))
end

local function stored_gold() return tonumber(post('/api/home/home', '{}'):match('"gold":(%d+)')) end

local function open_evolution()
    player.press('OnParty')
    home.dismiss_until('CharacterDetail')
    player.press('CharacterDetail')
    player.wait_button('DetailBack')
    player.wait(1)
    player.press('OnDetailEvolution')
    player.wait(1.5)
    if player.find_button('とじる') then player.press('とじる') end
    player.wait_button('EvolutionBack')
    player.wait(1)
end

local function evolve(skip)
    player.press('EvolutionConfirm')
    player.wait_button('EvolveConfirm')
    player.wait(0.5)
    player.photo('evolution_confirm')
    -- The confirmation's card stands inside the window's borders.
    local window, card = boxes('EvolveConfirmWindow')[1], boxes('ConfirmPanel')[1]
    assert(window and card, ('%d confirmation windows, %d cards'):format(#boxes('EvolveConfirmWindow'), #boxes('ConfirmPanel')))
    local border = 20
    assert(card.left >= window.left + border and card.right <= window.right - border and card.bottom <= window.bottom - border,
        ('the card %d..%d overlaps the window %d..%d'):format(card.left, card.right, window.left, window.right))
    -- The one orb chosen stands in the middle of the card, not in the first of the three places.
    local orbs = boxes('ConfirmOrbName')
    assert(#orbs == 1, ('the confirmation shows %d orbs'):format(#orbs))
    local off_centre = (orbs[1].left + orbs[1].right - card.left - card.right) / 2
    assert(math.abs(off_centre) <= 2, ('the chosen orb stands %d off the card\'s middle'):format(off_centre))
    player.press('EvolveConfirm')
    player.wait_text('進化中…')
    player.wait_until('the cut-scene', function() return not player.sees('進化中…') end, 20)
    if skip then
        player.wait(1.2)
        player.photo('evolution_demo_skipped_at')
        local tapped = now()
        tap(540, 900)
        player.wait_text('進化しました！', 3)
        assert(now() - tapped < 2.5, 'the tap did not skip the cut-scene')
    else
        player.wait(1)
        player.photo('evolution_demo_start')
        player.wait(1.2)
        player.photo('evolution_demo_change')
        player.wait_text('進化しました！', 10)
    end
    player.wait(1)
    player.photo(skip and 'evolution_result_skipped' or 'evolution_result')
    player.press('EvolutionResultBack')
    player.wait_button('EvolutionBack')
    player.wait(1)
end

home.reach()
local hero = front_member()
local form = stored_form(hero)
post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":%d}'):format(hero, TOP_LEVEL - 1))
post('/api/debug/change_gold', ('{"amount":%d}'):format(GOLD))
for crystal = 6, 10 do post('/api/debug/add_item', ('{"material_id":%d,"material_type":7,"count":%d}'):format(crystal, 2 * CRYSTALS)) end
restart()
home.reach()

-- One level short: the card says why, and the dialog stops the evolution.
open_evolution()
player.photo('evolution_card_short')
-- The card tells what the next form is: its title and the level it may reach, and no figure left as a dash.
assert(player.sees(NEXT_TITLE) and player.sees(tostring(NEXT_LEVEL_CAP)), 'the card does not tell the next form\n' .. player.describe_screen())
for _, text in ipairs(texts()) do assert(text ~= '-', 'the card shows a dash\n' .. player.describe_screen()) end
-- However tall the next form's picture stands, it passes behind the screen's title.
local title, picture = boxes('EvolutionTitle')[1], boxes('CharacterEvolutionIconLL')[1]
assert(title and picture and title.depth > picture.depth, 'the next form\'s picture is drawn over the title')
player.press('EvolutionConfirm')
player.wait_text('レベルが最大でないため')
player.wait(0.5)
player.photo('evolution_level_short')
player.press('OK')
player.wait(0.5)
assert(not player.find_button('EvolveConfirm'), 'the confirmation opened one level short')
player.press('EvolutionBack')
player.wait_button('DetailBack')
player.press('DetailBack')
player.wait(1)

-- At the top level the cut-scene plays to its end.
post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":%d}'):format(hero, TOP_LEVEL))
restart()
home.reach()
open_evolution()
player.photo('evolution_card')
evolve(false)
player.wait(1)
assert(stored_form(hero) == form + 100, 'the server has form ' .. tostring(stored_form(hero)))
assert(stored_gold() == GOLD - PRICE, 'the server charged ' .. GOLD - stored_gold())
-- The new form is final: the card has nothing more to offer.
player.press('EvolutionBack')
player.wait_button('DetailBack')
player.press('OnDetailEvolution')
player.wait_text('最終進化のため')
player.press('OK')
player.wait(0.5)
player.press('DetailBack')
player.wait(1)

-- Once more from the first form, skipped by a tap.
post('/api/debug/degenerate', ('{"character_player_character_id":"%s"}'):format(hero))
post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":%d}'):format(hero, TOP_LEVEL))
restart()
home.reach()
open_evolution()
evolve(true)
assert(stored_form(hero) == form + 100, 'the skipped evolution was lost')
assert(stored_gold() == GOLD - 2 * PRICE, 'the server charged ' .. GOLD - stored_gold())

player.expect_no_warnings()
