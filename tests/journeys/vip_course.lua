-- The VIP course's home banner: on sale it opens the course's description and leads to the shop; once the course is
-- bought it tells what runs, and until when. The next day's first login brings the course's present, on a page of
-- its own and into the present box.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

local DAY = 24 * 60 * 60

home.reach()
local function banner() return player.wait_button('Button') and { x = 760, y = 510 } end

banner()
tap(760, 510)
player.wait_text('Quorvel 30日コースとは？')
frames(30)
player.photo('vip_sale')
assert(player.sees('ひと月のあいだ'), 'the sale popup does not describe the course\n' .. player.describe_screen())
player.press('購入する')
player.wait_until('the popup to close', function() return not player.sees('Quorvel 30日コースとは？') end, 10)

-- The course's page has its own way to the store. Its balance row follows every set bought there, not the first only.
local function balance_row()
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == '購入分' and shown[index + 2] == '無料分' then return shown[index + 1], shown[index + 3] end
    end
end
local function buy_set(first)
    player.press('120 円')
    if first then
        player.wait_text('生年月日の登録が必要です')
        player.press('登録する')
        player.wait_text('生年月日を入力してください')
        for _, field in ipairs { { 'AgeYear', '2000' }, { 'AgeMonth', '2' }, { 'AgeDay', '29' } } do
            player.press(field[1])
            enter(field[2])
        end
        player.press('決定')
        player.wait_text('この生年月日で登録しますか')
        player.press('登録する')
    end
    player.wait_text('を受け取りますか')
    player.press('はい')
    player.wait_text('サファイアの購入が完了しました')
    player.press('OK')
    player.wait_until('the store again', function() return not player.sees('サファイアの購入が完了しました') end)
    if first then player.press('TutorialClose') end
    player.wait_button('120 円')
end
-- A new player's sapphires are all free ones.
local SET_COUNT = 10
local free_before = user():match('"coin":(%d+)')
-- The gacha menu explains itself on the first visit.
player.press('TutorialClose')
player.press('ShopBuySapphire')
player.wait_text('サファイアショップ')
buy_set(true)
buy_set(false)
back()
player.wait_until('the store to close', function() return not player.sees('サファイアショップ') end)
frames(10)
local paid, free = balance_row()
assert(paid == 2 * SET_COUNT .. '個' and free == free_before .. '個',
       ('the course page shows %s and %s after two sets\n%s'):format(tostring(paid), tostring(free), player.describe_screen()))
player.photo('vip_page_balance')

-- The course, bought on its page with bought sapphires, is then in effect there: not for sale again.
post('/api/debug/add_paid_coin', '{"quantity":480}')
restart()
home.reach()
banner()
tap(760, 510)
player.wait_text('Quorvel 30日コースとは？')
frames(30)
player.press('購入する')
player.wait_button('BuyArticle')
frames(30)
player.press('BuyArticle')
player.wait_text('商品を購入します。')
player.press('ConfirmOk')
for _, words in ipairs { 'を購入しました。', 'プレゼントボックスをご確認ください。' } do
    player.wait_text(words)
    frames(15)
    player.press('OkCenterButton')
end
player.wait_until('the dialogs to close', function() return not player.sees('プレゼントボックスをご確認ください。') end)
frames(30)
player.photo('vip_page_bought')
assert(player.sees('有効中') and not player.find_button('BuyArticle'),
    'the running course can still be bought on its page\n' .. player.describe_screen())
local sold, refusal = pcall(post, '/api/shop/buy', '{"article_id":4,"quantity":1}')
assert(not sold and tostring(refusal):find('RUL001'), 'a running course was sold again: ' .. tostring(refusal))
restart()
home.reach()
banner()
tap(760, 510)
player.wait_text('購入済みのため')
frames(30)
player.photo('vip_running')
assert(player.sees('29日間'), 'the login days left are not shown\n' .. player.describe_screen())
assert(player.sees('まで'), 'the end of the luck boost is not shown\n' .. player.describe_screen())
player.press('とじる')

pass_time(DAY)
restart()
first_start.reach_download()
player.wait_until("the course's page", function()
    for _, name in ipairs { 'TakeReward', 'LoginBonusCloseButton', 'SkipConversation', 'OK' } do
        if player.find_button(name) then player.press(name) end
    end
    return player.sees('Quorvelログインボーナス')
end, 120)
player.wait_text('2日目')
frames(30)
player.photo('vip_daily_present')
home.settle()
player.press('OnPresent')
player.wait_text('Quorvel 毎日のプレゼント')
frames(30)
player.photo('vip_present_box')
player.press('Back')
player.expect_no_warnings()
