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
local orbs_named = false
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
        -- So does the shelf of the orbs that the enemies dropped, which shows only when they dropped any.
        local shelf_since
        player.wait_until('the end of the results', function()
            if player.sees('獲得オーブ') and not player.sees('クリア報酬') then
                shelf_since = shelf_since or now()
                for _, text in ipairs(texts()) do
                    if text ~= '獲得オーブ' and (text:find('オーブ', 1, true) or text:find('結晶', 1, true)) then
                        shelf_since = nil
                        orbs_named = true
                        break
                    end
                end
                assert(not shelf_since or now() - shelf_since < 5, 'the dropped orbs are not named')
                if shelf_since then
                    frames(5)
                    return false
                end
            end
            story.pass_on()
            frames(20)
            return scene() ~= 'battle'
        end, 240)
    end or nil)
    print(('%s: %d s'):format(caption, (now() - started) // 1))
    story.await_list()
    player.photo('map_' .. number)
end

print(orbs_named and 'the first results named the orbs dropped' or 'the first battle dropped no orb')
assert(player.sees('ワールド2'))
player.expect_no_warnings()
