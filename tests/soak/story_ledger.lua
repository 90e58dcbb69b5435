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

-- A resumed battle may already be won, and go straight to its results; a boss may speak on the way.
local AUTO_CALM_SECONDS = 8

local function fight_resumed()
    local auto_seen_since, is_auto = nil, false
    story.home_from_battle(function()
        local auto = not is_auto and player.find_button('AutoBattle')
        auto_seen_since = auto and (auto_seen_since or now()) or nil
        if auto and now() - auto_seen_since > AUTO_CALM_SECONDS then
            tap(auto.x, auto.y)
            is_auto = true
        end
    end)
end

-- A battle that was cut off is taken up again and fought out; then the home screen settles as usual.
local function settle_home() home.settle_resuming(fight_resumed) end

require('first_start').reach_download()
settle_home()
if only_home then return end
player.press('クエスト')
-- If the newest world has nothing new either, the whole story is cleared, and the game only waits on the map,
-- answering lost connections, for the kills that remain.
while true do
    story.await_newest_list()
    if not story.lists_a_new_quest() then
        print('the whole story is cleared')
        while true do frames(60) end
    end
    story.start_newest()
    story.fight()
end
