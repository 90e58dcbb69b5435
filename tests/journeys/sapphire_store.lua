-- Buys sapphires in the store from the home screen: the birth date comes first, then the purchase, and the bought
-- sapphires show in the balances.
local player = require('player')
require('home').reach()

local PACK, PACK_PRICE, PACK_COUNT = 'サファイア10個のセット', '120', 10
local BONUS_PACK, BONUS_PRICE, BONUS_COUNT, BONUS_FREE = 'サファイア45個のセット', '480', 45, 5

local function sapphires() return tonumber(user():match('"coin":(%d+)')) end

-- The text shown right after the first that reads `label`, as a figure without its thousands' commas.
local function figure_after(label)
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == label and shown[index + 1] then return tonumber((shown[index + 1]:gsub(',', ''))) end
    end
end

-- The texts shown right after the first that reads `label`, as many as asked.
local function texts_after(label, count)
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == label then return { table.unpack(shown, index + 1, index + count) } end
    end
    return {}
end

-- The sapphires in the purse at the top of the home screen, which stand before the plus that opens the store.
local function purse_shown()
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == '＋' and index > 1 then return tonumber((shown[index - 1]:gsub(',', ''))) end
    end
end

-- A new player holds only the free sapphires that the game gave them.
local before = sapphires()
assert(purse_shown() == before, ('the purse shows %s, not %d'):format(tostring(purse_shown()), before))
player.press('BuySapphire')
player.wait_text('サファイアショップ')
assert(figure_after(PACK) == tonumber(PACK_PRICE), 'the cheapest pack is not listed at its price\n' .. player.describe_screen())
assert(player.sees('1,200'), 'a price is not shown with its thousands\n' .. player.describe_screen())
-- Each price says what it is counted in, and the store tells what sapphires are for before anything is bought.
assert(texts_after(PACK, 2)[2] == '円', 'a price shows no unit\n' .. player.describe_screen())
assert(player.sees('スタミナの回復やコンティニューに使えます'), 'the store does not say what sapphires are for\n' .. player.describe_screen())
player.photo('sapphire_store')

-- The server knows no birth date yet, so the store asks for one before anything is bought.
player.press(PACK_PRICE .. ' 円')
player.wait_text('生年月日の登録が必要です')
player.photo('sapphire_caution')
player.press('登録する')
player.wait_text('生年月日を入力してください')
for _, field in ipairs { { 'AgeYear', '2001' }, { 'AgeMonth', '2' }, { 'AgeDay', '29' } } do
    player.press(field[1])
    enter(field[2])
end
-- 2001 had no 29 February, so decide stays out of reach.
frames(10)
assert(not player.find_button('決定'), 'an impossible date can be decided\n' .. player.describe_screen())
player.press('AgeYear')
erase(4)
enter('2000')
player.photo('sapphire_birth_date')
player.press('決定')
player.wait_text('この生年月日で登録しますか')
player.press('登録する')

-- The pretend store asks whether to take the pack.
player.wait_text('を受け取りますか')
player.photo('sapphire_pretend_store')
player.press('はい')
player.wait_text('サファイアの購入が完了しました')
frames(30)
assert(purse_shown() == before + PACK_COUNT, ('the purse shows %s after the purchase, not %d'):format(tostring(purse_shown()), before + PACK_COUNT))
player.photo('sapphire_bought')
player.press('OK')
-- The first purchase explains, once, the bought and the free sapphires that the balances tell apart.
frames(60)
player.photo('sapphire_first_purchase')
player.press('とじる')

player.press('所持サファイア')
player.wait_text('購入分サファイア')
frames(30)
player.photo('sapphire_balances')
assert(sapphires() == before + PACK_COUNT, ('the balance is %d, not %d'):format(sapphires(), before + PACK_COUNT))
-- The pack of 10 is bought sapphires alone, and the free ones are as they were.
assert(figure_after('購入分サファイア') == PACK_COUNT, 'the bought balance does not show the pack\n' .. player.describe_screen())
assert(figure_after('無償サファイア') == before, 'the free balance changed\n' .. player.describe_screen())
player.press('もどる')

-- A set with free sapphires counts them in its own figure, and its row says they are part of it: the purchase brings
-- the figure that the set names, not that figure and the free ones on top.
local row = texts_after(BONUS_PACK, 3)
assert(row[1] == tostring(BONUS_FREE) and row[2] == 'うち無償サファイア' and row[3] == BONUS_PRICE,
       'the bonus pack does not read as its free part\n' .. player.describe_screen())
player.press(BONUS_PRICE .. ' 円')
player.wait_text('を受け取りますか')
player.press('はい')
player.wait_text('サファイアの購入が完了しました')
frames(30)
local total = before + PACK_COUNT + BONUS_COUNT
assert(purse_shown() == total,
       ('the purse shows %s after the bonus pack, not %d'):format(tostring(purse_shown()), total))
player.press('OK')
player.press('所持サファイア')
player.wait_text('購入分サファイア')
frames(30)
local paid, free = figure_after('購入分サファイア'), figure_after('無償サファイア')
assert(paid == PACK_COUNT + BONUS_COUNT - BONUS_FREE and free == before + BONUS_FREE,
       'the bonus pack did not bring its paid and its free part\n' .. player.describe_screen())
player.press('もどる')

-- The legal pages open over the store, which waits beneath.
player.press('利用規約')
player.wait_text('払い戻しはできません', 20)
player.photo('sapphire_terms')
back()
player.wait_button('とじる')
player.press('とじる')
player.wait_until('the store to close', function() return not player.sees('サファイアショップ') end)

-- The dock's shop button opens the same store.
player.press('OnBuySapphire')
player.wait_text('サファイアショップ')
frames(30)
player.photo('sapphire_from_dock')
back()
player.wait_until('the store to close', function() return not player.sees('サファイアショップ') end)
player.expect_no_warnings()
