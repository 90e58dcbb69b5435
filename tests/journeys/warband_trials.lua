-- The orb festival's trials: the giant in both its moods, the spider queen, the demon with the summoner, and the
-- armoured guard with the berserker and the monk, and the mages' gathering, each fought to a win on auto.
local home = require('home')
local player = require('player')
local story = require('story')

local TRIALS = { '巨人の宴', '巨人の挑戦', '大蜘蛛の巣', '悪魔と死霊使い', '鉄壁と狂戦士', '魔導師の集い' }
local LIST_MIDDLE, ONE_ROW = { 540, 1100 }, 260

local FESTIVAL = 'オーブの祭典'

local function banners()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Banner' then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y end)
    return found
end

local function shows_festival()
    for _, button in ipairs(buttons()) do
        if button.name == 'Quest' and button.text:find(FESTIVAL, 1, true) then return true end
    end
    return false
end

-- The festival's list, behind one of the event banners: the raid and the ranking event may come before it.
local function open_events()
    for index = 1, 6 do
        if player.find_button('とじる') then player.press('とじる') end
        player.press('クエスト')
        player.press('Event')
        player.wait_button('Banner')
        player.wait(1)
        local banner = banners()[index]
        if not banner then break end
        tap(banner.x, banner.y)
        player.wait(2)
        if shows_festival() then return end
    end
    error('no event banner opens the ' .. FESTIVAL)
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
    player.wait_until('the way home', function()
        story.pass_on()
        frames(10)
        return scene() ~= 'battle'
    end, 1500)
    player.wait_scene('home')
    home.settle()
end
player.expect_no_warnings()
