-- The item exchange from the dock: an offer's count stops at its stock, exchanging the whole stock takes the summed
-- price once and removes the offer from the list, the reward waits in the present box, and the filter narrows the list
-- to the kind of reward chosen.
local player = require('player')
local home = require('home')

local FIRE_ORB, WATER_ORB, HERO_MEDAL = 1, 2, 43
local ORBS_EACH, STOCK, MEDALS_EACH = 10, 3, 5

local function rows()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'ChangeItemRow' then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y end)
    return found
end

local function stored_items(id)
    local answer = post('/api/home/home', '{}')
    for item in answer:gmatch('{[^{}]-"material_id":' .. id .. '[,}][^{}]-}') do
        local count = item:match('"count":(%d+)')
        if count and not item:find('"present', 1, true) then return tonumber(count) end
    end
    return 0
end

local function presents_of(id)
    local answer = post('/api/present/list', '{}')
    local total = 0
    for present in answer:gmatch('{[^{}]-"material_id":' .. id .. '[,}][^{}]-}') do total = total + tonumber(present:match('"count":(%d+)') or 0) end
    return total
end

home.reach()
for _, orb in ipairs({ FIRE_ORB, WATER_ORB }) do
    post('/api/debug/add_item', ('{"material_id":%d,"material_type":7,"count":%d}'):format(orb, ORBS_EACH * STOCK))
end
restart()
home.reach()
local fire, water = stored_items(FIRE_ORB), stored_items(WATER_ORB)

player.press('OnChangeShop')
player.wait_until('the offers', function() return #rows() == 3 end)
player.wait(1)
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
player.press('Filter2')
player.press('FilterOk')
player.wait_until('the gold offer alone', function() return #rows() == 1 end)
assert(player.sees('ゴールド'), 'the gold offer is not the one left')
player.photo('exchange_filtered')

-- The standing offers, and an empty tab.
player.press('OnTabNormalButton')
player.wait_until('the standing offers', function() return #rows() == 6 end)
assert(player.sees('無制限') and player.sees('無期限'), 'the standing offers show a limit or an end')
player.photo('exchange_normal')
assert(player.find_button('Quorvel'), 'the course tab does not carry the course\'s name\n' .. player.describe_screen())
player.press('OnTabVipButton')
player.wait_text('交換できるアイテムはありません')

player.press('ChangeItemClose')
player.wait_button('OnChangeShop')
player.wait(1)
player.photo('exchange_left')
player.expect_no_warnings()
