-- The home screen: the sub menu, the way back to the title, and a member in focus.
local player = require('player')
local home = require('home')

home.reach()
player.photo('home')
assert(player.sees('テスト'), 'the header lacks the name')

-- The back key on the bare top screen asks the same question as the sub menu's title button.
back()
player.wait_text('タイトルに戻りますか？')
player.press('いいえ')
player.wait(1)
assert(scene() == 'home' and not player.sees('タイトルに戻りますか？'))

-- The back key leads from an article back to the list of notices, and from there out of the window.
player.press('OnSubMenu')
player.press('お知らせ')
player.press('星灯りガチャ')
player.wait_text('星の灯りに導かれた')
-- The arrows lead through the pages seen; one that leads nowhere is covered and takes no tap.
local function arrows() return player.find_button('PageBack') ~= nil, player.find_button('PageForward') ~= nil end
local back_lit, forward_lit = arrows()
assert(back_lit and not forward_lit, 'an article opened from the list does not lead back by its arrow')
back()
player.wait_button('星灯りガチャ')
assert(player.sees('冒険者のみなさんへのお知らせです。'), 'the back key left the notices instead of going back to their list')
back_lit, forward_lit = arrows()
assert(not back_lit and forward_lit, 'the list does not lead forward to the article left')
back()
player.wait(1)
assert(not player.sees('冒険者のみなさんへのお知らせです。') and not player.sees('この通知はもう表示しない'))
player.press('Close')
player.wait(1)

-- A home banner opens its article alone: both arrows are covered, and the back key closes the window.
tap(760, 303)
player.wait_until('the banner\'s article', function()
    return player.sees('バトルのきほん') or player.sees('スマッシュ') or player.sees('ストーリー')
end)
player.wait(1)
back_lit, forward_lit = arrows()
assert(not back_lit and not forward_lit and #boxes('Cover') >= 2, 'an arrow of a lone article looks as if it led somewhere')
back()
player.wait(1)
assert(not player.find_button('PageBack') and not player.find_button('PageForward'), 'the back key left the article open')

player.press('OnSubMenu')
player.wait_button('タイトルへ')
player.photo('sub_menu')
player.press('タイトルへ')
player.press('いいえ')
player.wait(1)
assert(scene() == 'home')
player.press('タイトルへ')
player.press('はい')
player.wait_scene('launch')

-- The second arrival finds the same player.
home.reach()
assert(player.sees('テスト'))

drag(900, 1000, 300, 1000, 8)
player.wait_text('スキル')
player.wait(1)
player.photo('home_focus')

player.expect_no_warnings()
