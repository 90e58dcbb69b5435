-- The wyvern's cliffs: the event lists the wyvern in each of its elements and ways, and its first quest is fought
-- on auto. A new player's party is no match for it yet: the journey gives up when the continue is offered.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = { '炎の飛竜', '水の飛竜', '森の飛竜', '雷の飛竜', '闇の飛竜', '息吹く飛竜', '猛る飛竜' }

local function quest_named(name)
    for _, button in ipairs(buttons()) do
        if button.name == 'Quest' and button.text:find(name, 1, true) then return button end
    end
end

home.reach()
player.press('クエスト')
player.press('Event')
-- The cliffs' banner is the one whose list begins with the fire wyvern.
assert(story.open_event_beginning_with(QUESTS[1]), 'no event lists the quests of the wyvern\'s cliffs')
for index = 1, 4 do player.wait_text(QUESTS[index]) end
player.photo('wyvern_cliffs')
local row = quest_named(QUESTS[1])
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait(10)
player.photo('wyvern_cliffs_battle')
player.wait_until('the way home', function()
    if player.find_button('あきらめる') then
        player.photo('wyvern_cliffs_lost')
        player.press('あきらめる')
        player.press('はい')
    end
    story.pass_on()
    frames(10)
    return scene() ~= 'battle'
end, 1500)
player.wait_scene('home')
player.expect_no_warnings()
