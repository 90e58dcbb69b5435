-- The orb festival's trials: the giant in both its moods, the spider queen, the demon with the summoner, and the
-- armoured guard with the berserker and the monk, the summoner's raid, the mages' gathering and the odd ones, each
-- fought to a win on auto.
local home = require('home')
local player = require('player')
local story = require('story')

local TRIALS = { '巨人の宴', '巨人の挑戦', '大蜘蛛の巣', '悪魔と死霊使い', '鉄壁と狂戦士', '死霊使いの襲来', '魔導師の集い', '異形の群れ' }
local LIST_MIDDLE, ONE_ROW = { 540, 1100 }, 260

local function open_events()
    player.press('クエスト')
    player.press('Event')
    story.press_event_banner(1)
    player.wait_button('Quest')
    player.wait(1)
end

-- The trial's row, scrolling the list up a row at a time until it shows.
local function find_trial(name)
    for _ = 1, 8 do
        for _, button in ipairs(buttons()) do
            if button.name == 'Quest' and button.text:find(name, 1, true) then return button end
        end
        local x, y = table.unpack(LIST_MIDDLE)
        drag(x, y, x, y - ONE_ROW, 20)
        player.wait(1)
    end
    error('the event list shows no trial ' .. name)
end

home.reach()
for index, name in ipairs(TRIALS) do
    open_events()
    local row = find_trial(name)
    tap(row.x, row.y)
    player.press('出撃')
    player.wait_scene('battle')
    story.switch_to_auto()
    player.wait(8)
    player.photo('trial_' .. index)
    story.home_from_battle(nil, 1500)
    home.settle()
end
player.expect_no_warnings()
