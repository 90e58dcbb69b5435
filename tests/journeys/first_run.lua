-- A new player plays the tutorial to its end, enters a name and arrives at home.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

-- Up the screen is positive.
local function flick(dx, dy) drag(540, 900, 540 + 400 * dx, 900 - 400 * dy, 5) end

-- Reads a lesson, given a piece of each of its pages.
local function listen(name, ...)
    for _, piece in ipairs { ... } do
        player.wait_text(piece, 30)
        player.photo('tutorial_' .. name)
        player.wait_until('the page to turn', function()
            tap(540, 960)
            frames(10)
            return not player.sees(piece)
        end)
    end
    player.wait(1)
    player.photo('tutorial_' .. name .. '_after')
end

first_start.pass_title()
player.press('SkipButton')
player.press('StartTutorial')
player.wait_scene('tutorial')
listen('1_opening', '囲まれ', '動かして')

listen('2_flick', '矢印の向き', '打ち返す')
flick(0, -1)
player.wait(2)
assert(not player.sees('HIT') and not player.sees('マナがたまる'), 'a flick away from the arrow was accepted')
flick(0, 1)
player.wait_text('SMASH')

listen('3_magic', 'マナがたまる', 'ファイアボールを選んで')
player.press('Skill0')
player.wait(1)
player.photo('tutorial_3_magic_selected')
flick(0, 1)

listen('4_item', 'アイテムを落とす')
flick(0, 1)
listen('5_apple', 'リンゴが落ちました')
flick(0, 1)
listen('6_clear', 'お肉は', '大きな気配')

listen('7_drake', 'ドレイクだ')
player.wait_until('the drake to fall', function()
    tap(540, 960)
    flick(math.sin(now()) / 2, math.cos(now() / 7) > -0.5 and 1 or -1)
    player.wait(0.5)
    return player.sees('わたしたちの勝ち')
end, 600)
listen('8_won', 'わたしたちの勝ち', '百人力')

player.wait_until('the tutorial to end', function()
    tap(540, 960)
    frames(10)
    return scene() == 'usercreate'
end)
first_start.enter_name('テスト')
home.settle()
assert(player.sees('テスト'))
player.expect_no_warnings()
