-- The item exchange from the dock: an offer's count stops at its stock, exchanging the whole stock takes the summed
-- price once and removes the offer from the list, the reward waits in the present box, the filter narrows the list
-- to the kind of reward chosen, and the dock's header stays in sight with the gold that an exchange left.
local player = require('player')
local home = require('home')

local FIRE_ORB, WATER_ORB, HERO_MEDAL = 1, 2, 43
local ORBS_EACH, STOCK, MEDALS_EACH = 10, 3, 5
-- The fire crystal of the standing offers, bought with fire orbs and gold.
local CRYSTAL_ORBS, CRYSTAL_GOLD = 20, 2000

local function rows()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'ChangeItemRow' then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y end)
    return found
end

-- The first page of the standing offers, from the fire crystal down: more rows than the list shows at once.
local function standing_offers()
    local shown = rows()
    return #shown >= 5 and shown[1].text:find('火の結晶', 1, true) ~= nil
end

local function stored_items(id)
    local answer = post('/api/home/home', '{}')
    for item in answer:gmatch('{[^{}]-"material_id":' .. id .. '[,}][^{}]-}') do
        local count = item:match('"count":(%d+)')
        if count and not item:find('"present', 1, true) then return tonumber(count) end
    end
    return 0
end

local function stored_gold() return tonumber(post('/api/home/home', '{}'):match('"gold":(%d+)')) end
local function with_commas(number) return (tostring(number):reverse():gsub('(%d%d%d)', '%1,'):reverse():gsub('^,', '')) end

-- The dock's header stands over the exchange, its gold showing the figure given, and its store button takes a tap.
local function gold_in_sight(figure, when)
    assert(player.find_button('BuySapphire'), 'the exchange covers the header ' .. when)
    assert(player.sees(with_commas(figure)), ('the header does not show %d gold %s'):format(figure, when))
end

local function presents_of(id)
    local answer = post('/api/present/list', '{}')
    local total = 0
    for present in answer:gmatch('{[^{}]-"material_id":' .. id .. '[,}][^{}]-}') do total = total + tonumber(present:match('"count":(%d+)') or 0) end
    return total
end

home.reach()
for _, orb in ipairs({ FIRE_ORB, WATER_ORB }) do
    local count = ORBS_EACH * STOCK + (orb == FIRE_ORB and CRYSTAL_ORBS or 0)
    post('/api/debug/add_item', ('{"material_id":%d,"material_type":7,"count":%d}'):format(orb, count))
end
restart()
home.reach()
local fire, water = stored_items(FIRE_ORB), stored_items(WATER_ORB)
local gold = stored_gold()

player.press('OnChangeShop')
player.wait_until('the offers', function() return #rows() == 3 end)
player.wait(1)
gold_in_sight(gold, 'on the list')
player.photo('exchange_list')
assert(player.sees('3回') and player.sees('2030年12月31日23時'), 'the medals offer shows neither its stock nor its end')

-- The medals: the count goes up to the stock and no further, tap by tap or held.
tap(rows()[2].x, rows()[2].y)
player.wait_button('ChangeCountUp')
player.wait(0.8)
assert(not player.find_button('ChangeCountDown'), 'the count could go below one')
-- Held, the count goes on rising: a second after the press, and again a fifth of a second later.
local up = player.find_button('ChangeCountUp')
touch_down(up.x, up.y)
player.wait(1.3)
touch_up(up.x, up.y)
player.wait_text('30 ')
player.press('ChangeCountUp')
player.wait_text('交換可能回数を超えて')
player.photo('exchange_limit')
player.press('はい')
player.wait(0.5)
player.photo('exchange_detail')

player.press('ChangeItemChange')
player.wait_text('選択したアイテムと交換しますか？')
player.press('はい')
player.wait_text('アイテムはプレゼントボックスへ送られます。')
player.wait(0.5)
player.photo('exchange_done')
player.press('はい')
player.wait_text('0回')
assert(stored_items(FIRE_ORB) == fire - ORBS_EACH * STOCK and stored_items(WATER_ORB) == water - ORBS_EACH * STOCK,
    'the server took the orbs other than once for the whole stock')
assert(presents_of(HERO_MEDAL) == MEDALS_EACH * STOCK, 'the present box holds ' .. presents_of(HERO_MEDAL) .. ' medals')

-- Back on the list the medals are gone.
player.press('ChangeItemDetailBack')
player.wait_until('the list without the medals', function() return #rows() == 2 end)
player.wait(0.5)
player.photo('exchange_list_after')

-- Gold only.
player.press('ChangeItemFilter')
player.wait_button('FilterOk')
player.wait(0.3)
assert(not player.find_button('BuySapphire'), 'the header stands over the filter window')
player.press('Filter2')
player.press('FilterOk')
player.wait_until('the gold offer alone', function() return #rows() == 1 end)
assert(player.sees('ゴールド'), 'the gold offer is not the one left')
player.photo('exchange_filtered')

-- The standing offers, and an empty tab.
player.press('OnTabNormalButton')
player.wait_until('the standing offers', standing_offers)
assert(player.sees('無制限') and player.sees('無期限'), 'the standing offers show a limit or an end')
player.photo('exchange_normal')

-- The fire crystal, paid partly in gold: the header shows what is left once the exchange is through.
tap(rows()[1].x, rows()[1].y)
player.wait_button('ChangeItemChange')
player.wait(0.8)
gold_in_sight(gold, 'on the detail')
player.press('ChangeItemChange')
player.wait_text('選択したアイテムと交換しますか？')
player.press('はい')
player.wait_text('アイテムはプレゼントボックスへ送られます。')
player.press('はい')
player.press('ChangeItemDetailBack')
player.wait_until('the standing offers again', standing_offers)
player.wait(0.5)
assert(stored_gold() == gold - CRYSTAL_GOLD, 'the server took ' .. gold - stored_gold() .. ' gold for the crystal')
gold_in_sight(gold - CRYSTAL_GOLD, 'after an exchange paid in gold')
player.photo('exchange_paid_in_gold')

assert(player.find_button('Quorvel'), 'the course tab does not carry the course\'s name\n' .. player.describe_screen())
player.press('OnTabVipButton')
player.wait_text('交換できるアイテムはありません')

player.press('ChangeItemClose')
player.wait_button('OnChangeShop')
player.wait(1)
player.photo('exchange_left')
player.expect_no_warnings()
