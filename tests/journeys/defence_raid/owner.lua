-- The defence raid of the player who finds the boss: its menu from the event list, a quest that calls up a boss, the
-- free first fight against it, a rescue request that the other player answers, the boss's hit points as both fights
-- left them, the boss and beat-count rewards, and the point box drawn from, emptied and reset.
local defence_raid = require('defence_raid')
local home = require('home')
local parties = require('parties')
local player = require('player')

local FIRST_QUEST, BOSS = 6, 14 -- the buttons, by the difficulty they show
local FULL_HP = 110000
local CHESTS = 12

local function grouped(number)
    local digits = tostring(number):reverse():gsub('(%d%d%d)', '%1,'):reverse()
    return (digits:gsub('^,', ''))
end

local function box_left()
    for _, text in ipairs(texts()) do
        local left = text:match('^%(残り%s*(%d+)%s*個%)$')
        if left then return tonumber(left) end
    end
end

local function open_chests(button, count)
    local before = box_left()
    player.press(button)
    player.wait_text(count .. '個宝箱を開けます。')
    player.press('はい')
    player.wait_button('ResultClose')
    -- The close button answers only once every chest has opened.
    player.wait(1.5 + 0.2 * count)
    player.press('ResultClose')
    player.wait_until('the box page again', function() return box_left() == before - count end)
end

home.reach()
defence_raid.train_party()
restart()
home.reach()
defence_raid.open()
player.photo('defence_raid_menu')
assert(not defence_raid.own_boss(), 'a boss stood there before any quest')

-- A quest; back on the map a boss has appeared.
local quest = defence_raid.quest_button(FIRST_QUEST)
tap(quest.x, quest.y)
player.wait_button('出撃')
parties.check_confirmation('none')
defence_raid.fight()
local boss_id, hp = defence_raid.own_boss()
assert(boss_id and hp == FULL_HP, 'the quest called up no boss')
assert(player.sees('初回無料'), 'the boss\'s first fight is not marked free')
player.photo('defence_raid_boss_appeared')

-- Its first fight costs no stamina, and the boss keeps what it lost.
local stamina = tonumber(defence_raid.world():match('"defence_raid_stamina":(%d+)'))
local button = defence_raid.quest_button(BOSS)
tap(button.x, button.y)
player.wait_button('出撃')
parties.check_confirmation('items')
player.photo('defence_raid_boss_confirmation')
defence_raid.fight()
local _, after_own = defence_raid.own_boss()
assert(after_own and after_own < FULL_HP, 'the fight left the boss untouched')
assert(tonumber(defence_raid.world():match('"defence_raid_stamina":(%d+)')) >= stamina, 'the first fight cost stamina')
assert(player.sees(grouped(after_own) .. '/' .. grouped(FULL_HP)), 'the boss panel does not show the hit points left')

-- The rescue-request button stands on top of the boss's quest button, clear of every quest button, the boss's too.
local request = assert(player.find_button('RescueRequest'), 'the fought boss offers no rescue request')
local boss_quest = defence_raid.quest_button(BOSS)
for _, quest in ipairs(boxes('DefenceQuest')) do
    local apart = request.bottom <= quest.top or request.top >= quest.bottom
        or request.right <= quest.left or request.left >= quest.right
    assert(apart, 'the rescue-request button lies over a quest button')
end
assert(request.bottom <= boss_quest.top and request.left < boss_quest.x and boss_quest.x < request.right,
    'the rescue-request button does not stand on top of the boss\'s quest button')
player.photo('defence_raid_rescue_offered')

-- Rescue is asked while the other player has the raid's menu open, and the other player told.
defence_raid.take_over('waiting')
player.press('RescueRequest')
player.press('要請する')
player.wait_text('救援を要請しました。')
player.wait(0.5)
player.photo('defence_raid_rescue_requested')
player.press('OK')
player.wait_until('the rescue mark', function() return player.sees('救援中') and not player.find_button('RescueRequest') end)
defence_raid.hand_over('rescue ' .. boss_id)

-- The other player's fight shows on this player's boss.
defence_raid.take_over('helped')
player.press('Back')
player.wait_button('Banner')
defence_raid.open()
local _, after_both = defence_raid.own_boss()
assert(not after_both or after_both < after_own, 'the rescuer\'s damage did not reach the boss')
player.photo('defence_raid_after_rescue')
for _ = 1, 3 do
    if not defence_raid.own_boss() then break end
    button = defence_raid.quest_button(BOSS)
    tap(button.x, button.y)
    defence_raid.fight()
end
assert(not defence_raid.own_boss(), 'the boss still stands')

-- The beaten boss pays its points; a beaten boss also reaches the first beat-count reward.
local points = defence_raid.points()
player.press('Reward')
player.wait_button('ReceiveBossReward')
player.photo('defence_raid_rewards')
player.press('ReceiveBossReward')
player.wait_text('報酬を1件受け取りました。')
player.press('OK')
assert(defence_raid.points() > points, 'the boss reward brought no points')
player.press('討伐数報酬')
player.press('Receive')
player.wait_text('を受け取りました。')
player.wait(0.5)
player.photo('defence_raid_beat_count_received')
player.press('OK')
player.press('Back')

-- The point box: its chests go, the emptied box is reset.
player.press('PointBox')
player.wait_until('the box', function() return box_left() end)
assert(box_left() == CHESTS, 'the box does not hold its chests')
player.photo('defence_raid_box')
open_chests('SingleDraw', 1)
open_chests('MultipleDraw', 10)
player.wait(0.5)
player.photo('defence_raid_box_drawn')
-- The last chest goes to the player's other device meanwhile: the draw of this one is refused, says so, and the box
-- shows what the server holds.
post('/api/defence_raid/box_exec', '{"box_id":1,"time":1}')
player.press('SingleDraw')
player.wait_text('1個宝箱を開けます。')
player.press('はい')
player.wait_text('宝箱を開けられませんでした。')
player.wait(0.5)
player.photo('defence_raid_box_refused')
player.press('OK')
player.wait_until('the emptied box', function() return box_left() == 0 end)
player.press('BoxReset')
player.wait_text('ボックス内容をリセットします。')
player.press('はい')
player.wait_until('the refilled box', function() return box_left() == CHESTS end)
player.photo('defence_raid_box_reset')
defence_raid.hand_over('done')
player.expect_no_warnings('/api/defence_raid/box_exec')
