-- The light dragon's sanctuary: a new player finds its two quests in the event list, and the first is fought on auto.
-- A new player's party is no match for it yet: the journey gives up when the continue is offered.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = { '聖竜の光', '聖竜の審判' }

home.reach()
player.press('クエスト')
player.press('Event')
-- The sanctuary's banner is the one whose list begins with the dragon's first quest.
local first
for number = 1, 8 do
    story.press_event_banner(number)
    first = player.wait_button('Quest')
    player.wait(1)
    if first.text:find(QUESTS[1], 1, true) then break end
    first = nil
    back()
    player.wait(1)
end
assert(first, 'no event lists the quests of the light dragon')
for _, name in ipairs(QUESTS) do player.wait_text(name) end
player.photo('holy_dragon_sanctuary')
tap(first.x, first.y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait(10)
player.photo('holy_dragon_battle')
player.wait_until('the way home', function()
    if player.find_button('あきらめる') then
        player.photo('holy_dragon_lost')
        player.press('あきらめる')
        player.press('はい')
    end
    story.pass_on()
    frames(10)
    return scene() ~= 'battle'
end, 1500)
player.wait_scene('home')
player.expect_no_warnings()
