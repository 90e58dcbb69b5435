-- The skeleton lord's crypt: the event lists the lord in each of its elements and ways, and its first quest is fought
-- on auto. A new player's party is no match for it yet: the journey gives up when the continue is offered.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = { '闇の骸骨王', '炎の骸骨王', '水の骸骨王', '森の骸骨王', '光の骸骨王', '群れ呼ぶ骸骨王', '骸骨王の挑戦' }

local function quest_named(name)
    for _, button in ipairs(buttons()) do
        if button.name == 'Quest' and button.text:find(name, 1, true) then return button end
    end
end

home.reach()
player.press('クエスト')
player.press('Event')
-- The crypt's banner is the one whose list begins with the dark lord.
assert(story.open_event_beginning_with(QUESTS[1]), 'no event lists the quests of the skeleton lord\'s crypt')
for index = 1, 4 do player.wait_text(QUESTS[index]) end
player.photo('skeleton_crypt')
local row = quest_named(QUESTS[1])
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait(10)
player.photo('skeleton_crypt_battle')
player.wait_until('the way home', function()
    if player.find_button('あきらめる') then
        player.photo('skeleton_crypt_lost')
        player.press('あきらめる')
        player.press('はい')
    end
    story.pass_on()
    frames(10)
    return scene() ~= 'battle'
end, 1500)
player.wait_scene('home')
player.expect_no_warnings()
