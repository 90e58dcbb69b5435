-- The ice dragon's trial: the event lists the dragon in each of its elements, and its first quest is fought on auto.
-- A new player's party is no match for it yet: the journey gives up when the continue is offered.
local home = require('home')
local player = require('player')
local story = require('story')

local TRIAL = '氷竜の試練'
local FIRST_QUEST = '氷竜 初級'

local function quest_named(name)
    for _, button in ipairs(buttons()) do
        if button.name == 'Quest' and button.text:find(name, 1, true) then return button end
    end
end

home.reach()
player.press('クエスト')
player.press('Event')
-- The trial comes last in the event list: the list is scrolled to its end, and its last banner pressed.
local function banners()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Banner' then found[#found + 1] = button end
    end
    return found
end
player.wait_until('the event banners', function() return #banners() > 0 end)
for _ = 1, 4 do
    drag(540, 1500, 540, 700, 20)
    player.wait(1)
end
local list = banners()
tap(list[#list].x, list[#list].y)
player.wait_button('Quest')
player.wait(1)
local row = quest_named(FIRST_QUEST)
assert(row, 'no event lists the quests of ' .. TRIAL)
player.photo('ice_dragon_trial')
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait(10)
player.photo('ice_dragon_battle')
player.wait_until('the way home', function()
    if player.find_button('あきらめる') then
        player.photo('ice_dragon_lost')
        player.press('あきらめる')
        player.press('はい')
    end
    story.pass_on()
    frames(10)
    return scene() ~= 'battle'
end, 1500)
player.wait_scene('home')
player.expect_no_warnings()
