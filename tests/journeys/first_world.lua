-- The map follows a drag. The starting party clears the first world in order on auto battle, and the second world
-- opens.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = 12
local DRAG = 400

home.reach()
story.open_map(DRAG)

local played = {}
for number = 1, QUESTS do
    local caption = story.start_newest()
    assert(not played[caption], 'no quest opened after ' .. caption)
    played[caption] = true
    local started = now()
    -- The first clear names what it gives under each icon.
    story.fight(number == 1 and function()
        player.wait_until('the named first-clear bonus', function()
            if not player.sees('初回クリア報酬') then story.pass_on() end
            frames(20)
            return player.sees('初回クリア報酬') and player.sees('サファイア')
        end, 120)
        -- So does the shelf of the orbs that the enemies dropped.
        player.wait_until('the named orbs', function()
            if not player.sees('獲得オーブ') then story.pass_on() end
            frames(20)
            if not player.sees('獲得オーブ') or player.sees('クリア報酬') then return false end
            for _, text in ipairs(texts()) do
                if text ~= '獲得オーブ' and (text:find('オーブ', 1, true) or text:find('結晶', 1, true)) then return true end
            end
        end, 120)
    end or nil)
    print(('%s: %d s'):format(caption, (now() - started) // 1))
    story.await_list()
    player.photo('map_' .. number)
end

assert(player.sees('ワールド2'))
player.expect_no_warnings()
