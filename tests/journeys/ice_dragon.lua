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
-- The trial's banner is the one whose list begins with the dragon.
assert(story.open_event_beginning_with(FIRST_QUEST), 'no event lists the quests of ' .. TRIAL)
local row = quest_named(FIRST_QUEST)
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
