-- Plays the story on auto battle, from wherever the profile stands, until it is stopped, and writes to the ledger
-- every state of the player that the server has told the game. Whoever kills the game compares the last line with
-- the server's database. Arguments: the ledger's path, and "home" to stop once the home screen has settled.
local home = require('home')
local player = require('player')
local story = require('story')

-- Every frame that the script runs also notes what the game was told, and answers a lost connection with a retry.
local ledger = require('ledger').open(assert(select(1, ...), 'the ledger path is missing'))
local only_home = select(2, ...) == 'home'

-- The figure shown after a label, as the continue's offer lists them.
local function figure_after(label)
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == label then return tonumber((shown[index + 1] or ''):gsub(',', ''), 10) end
    end
end

-- A lost battle is continued while the sapphires last, so that kills also fall on continues that are being paid
-- for; then it is given up, and the quest is tried again. The choice is confirmed at once, before the buttons that
-- lead on could take the dialog's "いいえ".
local CONFIRMS = { 'サファイアを使って復活しますか', 'クエストをあきらめますか' }
local CONFIRM_FRAMES = 300

local run_frames = frames

local function answer_loss()
    if not player.sees('コンティニュー？') then return end
    local price, held = figure_after('必要なサファイア'), figure_after('持っているサファイア')
    local choice = player.find_button(price and held and held >= price and 'コンティニュー' or 'あきらめる')
    if not choice then return end
    tap(choice.x, choice.y)
    for _ = 1, CONFIRM_FRAMES do
        run_frames(1)
        local yes = player.find_button('はい')
        if yes and (player.sees(CONFIRMS[1]) or player.sees(CONFIRMS[2])) then
            tap(yes.x, yes.y)
            return
        end
    end
end

function frames(count)
    run_frames(count)
    ledger.watch()
    answer_loss()
end

-- What leads on from a window over the map: the offer of a cut-off quest is taken, anything else closed.
local DISMISSING_BUTTONS = { 'TakeReward', 'SkipConversation', 'OK', 'とじる', 'Close' }

local function leading_on()
    if player.sees('中断されたクエスト') then return player.find_button('はい') end
    for _, name in ipairs(DISMISSING_BUTTONS) do
        local button = player.find_button(name)
        if button then return button end
    end
end

-- A resumed battle may already be won, and go straight to its results.
local PASSING_BUTTONS = { 'SkipConversation', 'ResultOk', 'ResultTap', 'TakeReward', 'いいえ', 'OK', 'とじる' }
local AUTO_CALM_SECONDS = 8

local function fight_resumed()
    local auto_seen_since, is_auto = nil, false
    player.wait_until('the end of the resumed battle', function()
        local auto = not is_auto and player.find_button('AutoBattle')
        auto_seen_since = auto and (auto_seen_since or now()) or nil
        if auto and now() - auto_seen_since > AUTO_CALM_SECONDS then
            tap(auto.x, auto.y)
            is_auto = true
        end
        for _, name in ipairs(PASSING_BUTTONS) do
            local button = player.find_button(name)
            if button then
                tap(button.x, button.y)
                break
            end
        end
        frames(10)
        return scene() ~= 'battle'
    end, 1200)
    player.wait_scene('home')
end

-- A battle that was cut off is taken up again and fought out; then the home screen settles as usual.
local function settle_home() home.settle_resuming(fight_resumed) end

-- The map's list of quests, opened again if a lost connection closed it or kept the tap from it. The quest menu may
-- come back with the list already open. The camera keeps the leader, who stands on the current area, just under the
-- middle of the screen, but not past the map's edges: at the first and last areas of a world the leader stands higher
-- or lower, so the taps look for the area a little above and below in turn.
local CURRENT_AREA_X = 540
local CURRENT_AREA_YS = { 1080, 940, 1220 }
local REOPEN_SECONDS = 4
local reopen_tries = 0

local function quest_row()
    for _, button in ipairs(buttons()) do
        if button.name == 'Quest' and button.text:find('難易度', 1, true) then return button end
    end
end

local function await_list()
    local closed_since
    player.wait_until('a list of quests', function()
        if quest_row() then return true end
        local dismissing = leading_on()
        if dismissing then
            tap(dismissing.x, dismissing.y)
            return false
        end
        local story_tab = not player.find_button('Worlds') and player.find_button('Quest')
        if story_tab then tap(story_tab.x, story_tab.y) end
        closed_since = player.find_button('Worlds') and (closed_since or now()) or nil
        if closed_since and now() - closed_since > REOPEN_SECONDS then
            tap(CURRENT_AREA_X, CURRENT_AREA_YS[reopen_tries % #CURRENT_AREA_YS + 1])
            reopen_tries = reopen_tries + 1
            closed_since = nil
        end
        frames(5)
    end, 120)
    story.await_list()
end

-- A kill between a world's last win and the move to the next world leaves the map on the world just finished, whose
-- newest area lists only cleared quests. Then the newest world of the course is chosen from the world window, once,
-- rather than a cleared quest played again. If it has nothing new either, the whole story is cleared, and the game
-- only waits on the map, answering lost connections, for the kills that remain.
local function lists_a_new_quest()
    for _, text in ipairs(texts()) do
        if text == 'NEW' then return true end
    end
    return false
end

local function newest_world_icon()
    local newest, highest
    for _, button in ipairs(buttons()) do
        local number = tonumber(button.name:match('^World(%d+)$') or '')
        if number and (not highest or number > highest) then newest, highest = button, number end
    end
    return newest
end

local function go_to_newest_world()
    player.press('Close')
    player.press('Worlds')
    local icon = player.wait_until('the world window', newest_world_icon)
    tap(icon.x, icon.y)
    await_list()
end

require('first_start').reach_download()
settle_home()
if only_home then return end
player.press('クエスト')
while true do
    await_list()
    if not lists_a_new_quest() then go_to_newest_world() end
    if not lists_a_new_quest() then
        print('the whole story is cleared')
        while true do frames(60) end
    end
    story.start_newest()
    story.fight()
end
