-- An 11-draw that the player cannot pay for: the shortage opens the store over the confirmation, two packs are bought
-- there, and once the store closes the confirmation shows the balances as the purchases left them.
local home = require('home')
local player = require('player')

local PAID_BEFORE, PACK = 7, 10

local function stored_field(name) return tonumber(stored():match('"' .. name .. '":(%d+)')) end
-- The bought and free balances that the confirmation shows, after its message; the page beneath has its own.
local function confirmed()
    local shown, start = texts(), nil
    for index, text in ipairs(shown) do
        if text:find('消費して', 1, true) then start = index end
    end
    for index = start or #shown, #shown - 3 do
        if shown[index] == '購入分' and shown[index + 2] == '無料分' then return tonumber(shown[index + 1]), tonumber(shown[index + 3]) end
    end
end

home.reach()
post('/api/debug/add_paid_coin', ('{"quantity":%d}'):format(PAID_BEFORE))
restart()
home.reach()
local free = stored_field('coin') - PAID_BEFORE

player.press('OnGacha')
home.dismiss_until('Tab1')
player.wait_until('a gacha banner', function() return player.find_button('GachaBanner') end)
player.wait(0.5)
player.press('GachaBanner')
player.wait_button('Draw11')
player.wait(0.5)
player.press('Draw11')
player.wait_text('サファイアを500個消費して')
player.wait(0.5)
local paid, shown_free = confirmed()
assert(paid == PAID_BEFORE and shown_free == free, 'the confirmation misstates the balances\n' .. player.describe_screen())
player.press('ConfirmOk')
player.wait_text('サファイアが不足しています')
player.press('はい')
player.wait_text('サファイアショップ')

-- The first purchase asks for the birth date first.
player.press('120 円')
player.wait_text('生年月日の登録が必要です')
player.press('登録する')
player.wait_text('生年月日を入力してください')
for _, field in ipairs { { 'AgeYear', '2000' }, { 'AgeMonth', '4' }, { 'AgeDay', '1' } } do
    player.press(field[1])
    enter(field[2])
end
player.press('決定')
player.wait_text('この生年月日で登録しますか')
player.press('登録する')
player.wait_text('を受け取りますか')
player.press('はい')
player.wait_text('サファイアの購入が完了しました')
player.press('OK')
player.wait_button('とじる')
player.press('とじる')
player.wait_text('サファイアショップ')
player.wait(0.5)

-- A second pack in the same visit, after the store's one purchase callback has run.
player.press('120 円')
player.wait_text('を受け取りますか')
player.press('はい')
player.wait_text('サファイアの購入が完了しました')
player.press('OK')
player.wait_until('the result to close', function() return not player.sees('サファイアの購入が完了しました') end)
player.wait(0.5)

-- Left by the back key, the store uncovers the confirmation, which counts both packs.
back()
player.wait_until('the store to close', function() return not player.sees('サファイアショップ') end)
player.wait_text('サファイアを500個消費して')
player.wait(0.5)
player.photo('gacha_short_after_store')
paid, shown_free = confirmed()
assert(paid == PAID_BEFORE + 2 * PACK and shown_free == free,
    'the confirmation keeps the balances from before a purchase\n' .. player.describe_screen())
player.press('ConfirmCancel')
player.expect_no_warnings()
