-- The helmet crab's shore: the event lists the helmet crab in each of its elements and its elite, and its first quest
-- is fought on auto. A new player's party is no match for it yet: the journey gives up when the continue is offered.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = { '炎のヘルムクラブ', '水のヘルムクラブ', '森のヘルムクラブ', '光のヘルムクラブ', '闇のヘルムクラブ', '群れ呼ぶヘルムクラブ' }

local function quest_named(name)
    for _, button in ipairs(buttons()) do
        if button.name == 'Quest' and button.text:find(name, 1, true) then return button end
    end
end

home.reach()
player.press('クエスト')
player.press('Event')
-- The shore's banner is the one whose list begins with the fire helmet crab.
assert(story.open_event_beginning_with(QUESTS[1]), 'no event lists the quests of the helmet crab\'s shore')
for index = 1, 4 do player.wait_text(QUESTS[index]) end
player.photo('helmet_crab_shore')
local row = quest_named(QUESTS[1])
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait(10)
player.photo('helmet_crab_shore_battle')
player.wait_until('the way home', function()
    if player.find_button('あきらめる') then
        player.photo('helmet_crab_shore_lost')
        player.press('あきらめる')
        player.press('はい')
    end
    story.pass_on()
    frames(10)
    return scene() ~= 'battle'
end, 1500)
player.wait_scene('home')
player.expect_no_warnings()
