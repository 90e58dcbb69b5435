-- The gacha from the dock: an 11-draw whose answer is lost once and paid once, its results with a duplicate's luck,
-- the draw again from the result page, the rates as the server's table has them, the step-up gacha's next step, and
-- a pack of the shop bought with bought currency that arrives as presents. The store opens from the top list.
local faults = require('faults')
local home = require('home')
local player = require('player')

local ELEVEN_PRICE, FIRST_STEP_PRICE, SECOND_STEP_PRICE = 500, 250, 400
-- The pack's 500 bought sapphires stay whole until the pack, as the draws spend the free ones first.
local PAID, FREE = 500, 3000

-- All premium currency, bought and free, as the server stores it.
local function coins() return tonumber(stored():match('"coin":(%d+)')) end

local function banners()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'GachaBanner' then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y end)
    return found
end

local function open_banner(index, page_button)
    player.wait_until('the banners', function() return #banners() >= index end)
    player.wait(0.5)
    local banner = banners()[index]
    tap(banner.x, banner.y)
    player.wait_button(page_button)
    player.wait(0.5)
end

local function close_dialog(words)
    player.wait_text(words)
    player.wait(0.4)
    player.press('はい')
    player.wait_until('the dialog to close', function() return not player.sees(words) end)
end

-- The show opens on the mascots, after the draw has been answered and its figures loaded; an upward flick in the
-- lower half, once the mascots have stood for three seconds, chooses one. Flicks in the cuts after it change nothing.
local function flick_up(photo)
    for index = 1, 6 do
        player.wait(1.5)
        drag(300, 1600, 300, 1000, 4)
        if photo then player.photo(photo .. index) end
    end
end

local function watch_show(name)
    flick_up(name)
    player.wait(2)
    player.photo(name .. '_reveal')
end

local function skip_show()
    flick_up()
    player.press('SkipAll')
end

-- The player's currency, as the game learns of it when it starts again, behind a link that can lose answers.
home.reach()
post('/api/debug/money', ('{"quantity":%d}'):format(FREE))
post('/api/debug/add_paid_coin', ('{"quantity":%d}'):format(PAID))
faulty_link()
home.reach()

player.press('OnGacha')
home.dismiss_until('Tab1')
player.wait_until('three gacha banners', function() return #banners() == 3 end)
player.wait(0.5)
player.photo('gacha_top')

-- The top list's button opens the premium-currency store over it.
player.press('GachaBuySapphire')
player.wait_text('サファイアショップ')
player.wait(0.5)
player.photo('gacha_store')
player.press('とじる')
player.wait_until('the store to close', function() return not player.sees('サファイアショップ') end)

-- An 11-draw: its answer is lost once, and the re-send under the same transaction is paid once.
open_banner(1, 'Draw11')
player.photo('gacha_page')
-- The balance reads as one line: each figure is as wide as its digits, and the bracket closes right after the last.
-- Widths in units of the 960 wide balance row, where a digit of these figures takes less than 28; the row has had a
-- moment to fit itself to the figures just written.
player.wait(0.3)
local row = boxes('SapphireOwn')[1]
local unit = (row.right - row.left) / 960
-- The promoted face is nobody's yet: its card names its job, and shows no level as a dash.
for _, text in ipairs(texts()) do assert(text ~= '-' and text ~= 'Lv', 'the promoted card shows a level\n' .. player.describe_screen()) end
-- The figures are grouped by thousands, as the header above writes the same balance.
local grouped = player.grouped
local balance = {}
for index, text in ipairs(texts()) do
    if text == '（購入分' then balance = { texts()[index - 1], texts()[index + 1], texts()[index + 3] } end
end
assert(balance[1] == grouped(coins()) and balance[2] == grouped(PAID) and balance[3] == grouped(coins() - PAID),
    'the balance reads ' .. table.concat(balance, ' ') .. ', not grouped by thousands')
for name, figure in pairs { SapphireOwnCount = coins(), SapphirePurchaseCount = PAID, SapphireFreeCount = coins() - PAID } do
    local box = boxes(name)[1]
    local width = (box.right - box.left) / unit
    assert(width <= #grouped(figure) * 28, ('%s is %.0f wide for its figure %d'):format(name, width, figure))
end
assert((boxes('SapphireOwnClose')[1].left - boxes('SapphireFreeCount')[1].right) / unit < 20, 'the bracket floats after the free count')
-- The page opens on the face whose odds are raised, as the rates will say.
local function shows(words)
    for _, text in ipairs(texts()) do
        if text == words then return true end
    end
end
assert(shows('確率UP!') and shows('リン'), 'the page opens on a face without raised odds\n' .. player.describe_screen())
-- Through three swaps of its faces the picture never stands empty: the last face dims as the next takes its place.
-- A swap comes every four seconds and more.
local swaps, last, deadline, through = 0, table.concat(texts(), '|'), now() + 30, now() + 16
while swaps < 3 or now() < through do
    assert(now() < deadline, ('only %d swaps of the faces in 30 s'):format(swaps))
    frames(1)
    local parts = #boxes('Face') + #boxes('Face3D') + #boxes('CatchImage') + #boxes('CharacterStatus')
    if parts == 0 then player.photo('gacha_empty_face') end
    assert(parts > 0, ('the picture stands empty during swap %d\n'):format(swaps + 1) .. player.describe_screen())
    local shown = table.concat(texts(), '|')
    if shown ~= last then swaps, last = swaps + 1, shown end
end
player.press('Draw11')
player.wait_text('サファイアを500個消費して')
player.photo('gacha_confirm')
-- The confirmation writes the balance it spends from as the page under it does.
local spent_from = {}
for index, text in ipairs(texts()) do
    if text == '購入分' or text == '無料分' then spent_from[text] = texts()[index + 1] end
end
assert(spent_from['購入分'] == grouped(PAID) and spent_from['無料分'] == grouped(coins() - PAID),
    ('the confirmation reads %s and %s'):format(tostring(spent_from['購入分']), tostring(spent_from['無料分'])))
local before = coins()
faults.arm('/api/gacha/v2/execute', { 'cut' })
player.press('ConfirmOk')
watch_show('gacha_show')
player.wait_until('11 result slots', function() return player.count_buttons('ResultSlot') == 11 end, 120)
close_dialog('をプレゼントボックスに送りました。')
player.wait(0.6)
player.photo('gacha_results')
-- The page offers the draw again over the balance that is left to pay for it, since the header is hidden.
local left = {}
for index, text in ipairs(texts()) do
    if text == '（購入分' then left = { texts()[index - 1], texts()[index + 1], texts()[index + 3] } end
end
assert(left[1] == grouped(coins()) and left[3] == grouped(coins() - PAID),
    ('the results show %s of %s sapphires\n'):format(tostring(left[1]), grouped(coins())) .. player.describe_screen())
-- Each slot's stars stand clear of the title under them.
local titles, stars = boxes('Title'), boxes('ResultStar')
assert(#stars >= 33, #stars .. ' stars')
for _, star in ipairs(stars) do
    local middle = (star.left + star.right) / 2
    for _, title in ipairs(titles) do
        if title.left < middle and middle < title.right and title.top >= star.top then
            assert(title.top - star.bottom >= 10, ('a star ends at %d, the title starts at %d'):format(star.bottom, title.top))
        end
    end
end
-- Only a character already owned shows an orb in its corner, beside its luck.
local lucky = 0
for _, text in ipairs(texts()) do
    if text:match('^ラック') then lucky = lucky + 1 end
end
assert(#boxes('OrbFace') == lucky, ('%d orb pictures, %d luck lines'):format(#boxes('OrbFace'), lucky))
faults.expect_spent()
assert(before - coins() == ELEVEN_PRICE, ('%d before, %d after'):format(before, coins()))

-- Again from the result page: its last character is the ★4 of the first, and so a duplicate.
player.press('Draw11')
player.wait_text('サファイアを500個消費して')
player.press('ConfirmOk')
skip_show()
player.wait_until('the second results', function() return player.count_buttons('ResultSlot') == 11 and player.sees('ラック+1') end, 120)
close_dialog('をプレゼントボックスに送りました。')
player.wait(0.6)
player.photo('gacha_duplicate')

-- The rates, as the server's lottery table gives them.
player.press('Back')
player.wait_button('GachaRates')
player.press('GachaRates')
player.wait_text('レアリティ別の提供割合')
player.wait(0.5)
for _, words in ipairs { '★4', '12%', '★3', '88%' } do assert(player.sees(words), 'the rates lack ' .. words) end
-- The raised odds are those of the face that the page led with; each name comes before its tag.
local shown, raised = texts(), {}
for index, text in ipairs(shown) do
    if text == 'UP' then raised[#raised + 1] = shown[index - 1] end
end
assert(#raised == 1 and raised[1] == 'リン', 'the raised odds are those of ' .. table.concat(raised, ', '))
player.photo('gacha_rates')
player.press('RatesspecialButton')
player.wait_text('100%')
player.press('CloseRates')
player.wait_until('the rates to close', function() return not player.sees('レアリティ別の提供割合') end)

-- The step-up gacha shows its next step once a step is drawn.
player.press('Back')
open_banner(2, 'Draw11')
assert(player.sees(tostring(FIRST_STEP_PRICE)), 'the first step costs ' .. FIRST_STEP_PRICE)
player.press('Draw11')
player.press('ConfirmOk')
skip_show()
player.wait_until('the step results', function() return player.count_buttons('ResultSlot') == 11 end, 120)
player.wait(0.5)
player.press('Back')
player.wait_text(tostring(SECOND_STEP_PRICE))
player.wait(0.8)
player.photo('gacha_next_step')

-- A pack, bought with bought currency alone; it goes to the present box.
player.press('Back')
player.press('Tab1')
open_banner(1, 'BuyArticle')
player.wait(0.5)
player.photo('shop_article')
player.press('BuyArticle')
player.wait_text('を120個消費して')
player.press('ConfirmOk')
player.wait_text('500　→　380')
player.wait(0.6)
player.photo('shop_bought')
close_dialog('500　→　380')
close_dialog('商品をプレゼントボックスに送りました。')
assert(post('/api/present/list', '{}'):find('ショップでのお買い上げ', 1, true), 'the pack is not in the present box')
faults.expect_told_as_stored()
player.expect_no_warnings('is failed')
