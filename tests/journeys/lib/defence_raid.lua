-- The defence raid as its two players meet it: its menu from the event list, its quests and bosses, and the file by
-- which the one who asks for rescue tells the other, each playing in a process of its own.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')
local defence_raid = {}

local HANDOVER_FILE = os.getenv('VANTORIN_ROOM_FILE')
local WAIT_SECONDS = 600
local PARTY_LEVEL = 30
local BANNER = 3 -- after the raid's and the ranking's

function defence_raid.train_party()
    for id in post('/api/party/list', '{}'):gmatch('"character_player_character_id":"([^"]+)"') do
        post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":%d}'):format(id, PARTY_LEVEL))
    end
end

function defence_raid.open()
    player.press('クエスト')
    player.press('Event')
    local banner = player.wait_until('the defence raid banner', function()
        local found = {}
        for _, button in ipairs(buttons()) do
            if button.name == 'Banner' then found[#found + 1] = button end
        end
        return found[BANNER]
    end)
    player.wait(1)
    tap(banner.x, banner.y)
    defence_raid.await_menu()
end

-- Waits out the first visit's explanation, a boss's appearance and its conversation until the map stays open.
function defence_raid.await_menu()
    home.dismiss_until('PointBox')
end

-- What the server holds of the player's defence raid.
function defence_raid.world()
    return post('/api/defence_raid/world_list', '{}')
end

function defence_raid.points()
    return tonumber(defence_raid.world():match('"now_point":(%d+)'))
end

function defence_raid.own_boss()
    local list = post('/api/defence_raid/quest_list', '{"defence_raid_id":1,"world_id":1}')
    local id, hp = list:match('"defence_raid_bosses":%[{"id":(%d+).-"boss_hp":(%d+)')
    return tonumber(id), tonumber(hp)
end

function defence_raid.quest_button(difficulty)
    return player.wait_until('the quest of difficulty ' .. difficulty, function()
        for _, button in ipairs(buttons()) do
            if button.name == 'DefenceQuest' and button.text:find(tostring(difficulty), 1, true) then return button end
        end
    end)
end

-- From the quest confirmation: the battle on auto, through its results, back to the raid's menu.
function defence_raid.fight(p)
    p = p or {}
    player.press('出撃')
    -- The boss stands in the first stage: the loading sign gives way to its warning with no bare curtain between.
    local boss = loading.stage_watch()
    loading.follow("the way into the boss's stage", function(shown)
        return boss.shown(shown) or loading.shows_any(shown, { '出撃' })
    end, boss.arrived, boss.step)
    story.switch_to_auto()
    if p.retreat_after then
        player.wait(p.retreat_after)
        player.press('MenuButton')
        player.press('リタイア')
        player.press('はい')
    end
    -- The menu, or a notice that opens over it.
    loading.home_from_battle('the way back to the defence raid', { '古城防衛戦' }, function()
        return scene() == 'home' and (player.find_button('PointBox') or player.find_button('OK') or player.find_button('とじる'))
    end)
    defence_raid.await_menu()
end

function defence_raid.hand_over(text)
    local file = assert(io.open(HANDOVER_FILE .. '.part', 'w'))
    file:write(text)
    file:close()
    os.rename(HANDOVER_FILE .. '.part', HANDOVER_FILE)
end

-- Waits, in real time, until the other player has written a line that begins with `word`.
function defence_raid.take_over(word)
    local deadline = os.time() + WAIT_SECONDS
    while true do
        local file = io.open(HANDOVER_FILE, 'r')
        if file then
            local text = file:read('a')
            file:close()
            if text and text:sub(1, #word) == word then return text end
        end
        if os.time() > deadline then
            player.photo('stuck')
            error('waited in vain for the other player to say ' .. word .. '\n' .. player.describe_screen())
        end
        frames(10)
    end
end

return defence_raid
