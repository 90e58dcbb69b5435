-- Equipment from the party screen: an ornament goes to the slot whose card was tapped, a piece that another member
-- wears is taken only after the question, the weapon comes off and goes on again, and the picker and the screen are
-- each left by their back button and by the back key.
local player = require('player')
local home = require('home')

-- The picker's list cards, left to right.
local function picks()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'FaceButton' and button.y > 1040 then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y - 50 or (math.abs(a.y - b.y) <= 50 and a.x < b.x) end)
    return found
end

local function pick(index)
    local card = player.wait_until('the picker to fill', function() return picks()[index] end)
    tap(card.x, card.y)
    player.wait(0.5)
end

-- The position at which the server keeps the ornament, and its wearer.
local function stored_ornament()
    local box = post('/api/home/home', '{}')
    for piece in box:gmatch('{[^{}]-"equipment_id":901[^{}]-}') do
        return tonumber(piece:match('"position":(%d+)')), piece:match('"character_player_character_id":"([^"]*)"')
    end
end

home.reach()
player.press('OnParty')
home.dismiss_until('PartyEquip')
player.press('PartyEquip')
player.press('とじる')
player.wait_button('Back')
player.wait(1)
player.photo('equipment_edit')
-- The back button and the title sit below the header bar with the player's rank, and over nothing else.
local HEADER_BOTTOM = 184
for _, name in ipairs({ 'Back', 'Title' }) do
    local shown = assert(boxes(name)[1], 'no ' .. name)
    assert(shown.top >= HEADER_BOTTOM, name .. ' lies on the header bar')
end
-- The screen and its weapon slot use the word that the party screen, the detail page and the items use.
local function shows_exactly(words)
    for _, text in ipairs(texts()) do
        if text == words then return true end
    end
end
assert(shows_exactly('装備') and shows_exactly('武器') and not player.sees('そうび'), 'the screen names equipment its own way')
-- The home's tab bar is hidden whole under the screen, none of its rims showing round the panel.
local cover = assert(boxes('TabBarCover')[1], 'nothing covers the tab bar')
for _, tab in ipairs({ 'OnHome', 'OnGacha' }) do
    local shown = assert(boxes(tab)[1], 'no ' .. tab)
    assert(shown.left >= cover.left and shown.right <= cover.right and shown.top >= cover.top, tab .. ' shows beside the panel')
    assert(player.drawn_over('TabBarCover', tab), tab .. ' is drawn over the cover of the tab bar')
end
-- Both arrows of the members' swipe show whole, none cut by the edge of the screen.
for _, arrow in ipairs({ 'SwipeLeft', 'SwipeRight' }) do
    local shown = boxes(arrow)[1]
    assert(shown and shown.right - shown.left > 60, arrow .. ' is cut by the edge of the screen')
end

-- The second ornament's card: the ornament goes there.
player.press('お守り2')
pick(1)
player.photo('equipment_change')
player.press('装備する')
player.wait_button('お守り2')
player.wait(2)
local position, first = stored_ornament()
assert(position == 21, 'the ornament went to ' .. tostring(position))

-- The next member takes it from the first after the question; no leaves it where it was.
drag(900, 500, 200, 500, 10)
player.wait(1.5)
player.press('お守り1')
pick(1)
player.press('装備する')
player.wait_text('が装備中ですが装備しますか？')
player.wait(0.5)
player.photo('equipment_confirm')
player.press('いいえ')
player.wait(0.5)
player.press('装備する')
player.press('はい')
player.wait_button('お守り1')
player.wait(2)
local moved, wearer = stored_ornament()
assert(moved == 20 and wearer ~= first, 'the ornament stayed with the first member')

-- The weapon comes off, and the model holds its stand-in; then it goes on again.
player.press('武器')
player.wait_button('外す')
player.wait(1)
player.press('外す')
player.wait_button('武器')
player.wait(1)
player.photo('equipment_unarmed')
player.press('武器')
pick(1)
player.photo('equipment_compare')
player.press('装備する')
player.wait_button('武器')

-- The picker and the screen are left by the back key and by their back buttons.
player.press('お守り3')
player.wait_button('入手順')
player.wait(1)
back()
player.wait_button('お守り3')
player.wait(1)
player.press('お守り3')
player.wait_button('入手順')
player.wait(1)
player.press('Back')
player.wait_button('お守り3')
player.wait(1)
back()
player.wait_button('PartyEquip')
player.wait(1)
player.press('PartyEquip')
player.wait_button('お守り1')
player.wait(1)
player.press('Back')
player.wait_button('PartyEquip')

player.expect_no_warnings()
