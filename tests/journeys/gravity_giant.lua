-- The gravity giant's trial: a new player finds its ten quests in the event list and fights the first on auto. A new
-- player's party is no match for it yet: the journey gives up when the continue is offered.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = { '重力の巨人 初級', '連打の巨人', '黒き穴の巨人', '光の重力', '受け流す巨人', '強まる引力', '拳から黒き穴へ', '重き大地の巨人', '重力球の巨人', '重力の覇者' }

home.reach()
player.press('クエスト')
player.press('Event')
-- The trial's banner is the one whose list begins with the giant.
assert(story.open_event_beginning_with(QUESTS[1]), 'no event lists the quests of the gravity giant')
for index = 1, 4 do player.wait_text(QUESTS[index]) end
player.photo('gravity_trial')
local first = player.wait_button('Quest')
tap(first.x, first.y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait(10)
player.photo('gravity_battle')
player.wait_until('the way home', function()
    if player.find_button('あきらめる') then
        player.photo('gravity_lost')
        player.press('あきらめる')
        player.press('はい')
    end
    story.pass_on()
    frames(10)
    return scene() ~= 'battle'
end, 1500)
player.wait_scene('home')
player.expect_no_warnings()
