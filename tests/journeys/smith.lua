-- The smith from the party screen: the sale page refuses worn and locked pieces and a twenty-first, warns of a rare
-- piece, sells the rest for their gold in one go, and the server agrees; the exchange opens from the smith and gives
-- him back; the page and the smith are left by their back buttons.
local player = require('player')
local home = require('home')

local PLAIN_SWORD, STAR_CHARM = 101, 903
local PLAIN_SWORD_GOLD, STAR_CHARM_GOLD = 100, 2000
local SWORDS = 19

local function stored_gold() return tonumber(post('/api/home/home', '{}'):match('"gold":(%d+)')) end
local function with_commas(number) return (tostring(number):reverse():gsub('(%d%d%d)', '%1,'):reverse():gsub('^,', '')) end

-- The dock's header stands over the sale page, its gold showing the figure given, and its store button takes a tap.
local function gold_in_sight(figure, when)
    assert(player.find_button('BuySapphire'), 'the sale page covers the header ' .. when)
    assert(player.sees(with_commas(figure)), ('the header does not show %d gold %s'):format(figure, when))
end
local function stored_pieces()
    local count = 0
    for _ in post('/api/home/home', '{}'):gmatch('"equipment_player_equipment_id"') do count = count + 1 end
    return count
end

-- The cards of the sale list, row by row; the detail card above it is left out.
local function cards()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'FaceButton' and button.y > 700 then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y - 50 or (math.abs(a.y - b.y) <= 50 and a.x < b.x) end)
    return found
end

-- Taps a card and answers what the smith says of it; gives the refusal's text, if any.
local function pick(card)
    tap(card.x, card.y)
    player.wait(0.4)
    if not player.find_button('OK') then return nil end
    local said = player.sees('売却できません') or player.sees('まで選択できます')
    player.press('OK')
    player.wait(0.4)
    return said
end

home.reach()
post('/api/debug/add_equipment', ('{"equipment_id":%d}'):format(STAR_CHARM))
for _ = 1, SWORDS do post('/api/debug/add_equipment', ('{"equipment_id":%d}'):format(PLAIN_SWORD)) end
restart()
home.reach()
local gold, pieces = stored_gold(), stored_pieces()

player.press('OnParty')
home.dismiss_until('PartySmith')
player.press('PartySmith')
player.press('とじる')
player.wait_button('OnSmithSell')
player.wait_text('ゴールドで買い取るぜ', 10)
player.wait(1)
player.photo('smith')

player.press('OnSmithSell')
player.wait_until('the sale list', function() return #cards() >= pieces end)
player.wait(1)
gold_in_sight(gold, 'while choosing')
player.photo('smith_sale')

-- Every card in turn: the worn ones are refused by name, and the twenty-first that could be sold is one too many.
local refusals = {}
for _, card in ipairs(cards()) do
    local said = pick(card)
    if said then refusals[#refusals + 1] = said end
end
local worn, beyond = 0, 0
for _, said in ipairs(refusals) do
    if said:find('が装備中のため', 1, true) then worn = worn + 1 end
    if said:find('装備売却は20個まで選択できます。', 1, true) then beyond = beyond + 1 end
end
assert(worn == 4 and beyond == 1, ('refused %d worn and %d beyond the limit: %s'):format(worn, beyond, table.concat(refusals, ' / ')))
player.wait_text('20')
player.photo('smith_sale_chosen')

-- The rare charm and its precious ability are both named before the sale.
local worth = PLAIN_SWORD_GOLD + STAR_CHARM_GOLD + (SWORDS - 1) * PLAIN_SWORD_GOLD
player.wait_text(tostring(worth):gsub('^(%d)(%d%d%d)$', '%1,%2'))
player.press('SmithSellSell')
player.wait_text('※レア4以上の装備品が含まれています')
player.wait_text('※貴重なアビリティ付きの装備品が含まれています')
player.wait(0.5)
player.photo('smith_sale_confirm')
player.press('はい')
player.wait_text(('装備品を%dゴールドで売却しました'):format(worth))
player.wait(0.5)
player.photo('smith_sold')
player.press('OK')
assert(stored_gold() == gold + worth, ('the server paid %d for the sale'):format(stored_gold() - gold))
assert(stored_pieces() == pieces - 20, ('the server kept %d pieces of %d'):format(stored_pieces(), pieces))

-- The sword that is left, once locked on its card, is refused as a favourite.
player.wait_until('the list to refill', function() return #cards() == pieces - 20 end)
player.wait(0.5)
gold_in_sight(gold + worth, 'after the sale')
local sword = cards()[#cards()]
assert(pick(sword) == nil, 'the last sword was refused')
player.press('UnLockButton')
player.wait(0.5)
local said = pick(cards()[#cards()])
assert(said and said:find('お気に入りに設定されている武器のため', 1, true), 'a locked piece was taken: ' .. tostring(said))
player.wait_text('0')
player.photo('smith_locked')

-- Nothing chosen, nothing to sell.
assert(not player.find_button('SmithSellSell'), 'the sell button took a tap with nothing chosen')

player.press('SmithSellBack')
player.wait_button('OnSmithSell')
player.wait(0.5)

-- The exchange opens over the smith, and gives him back when it closes.
player.press('OnSmithChangeItem')
player.wait_button('ChangeItemClose')
player.wait(1)
assert(not player.find_button('OnSmithSell'), 'the smith stayed under the exchange')
player.photo('smith_exchange')
player.press('ChangeItemClose')
player.wait_button('OnSmithSell')
player.wait(0.5)
player.press('SmithBack')
player.wait_button('PartySmith')
player.wait(1)
player.photo('smith_left')

player.expect_no_warnings()
