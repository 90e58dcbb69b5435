-- The light dragon's sanctuary: a new player finds its two quests in the event list, and the first is fought on auto.
-- A new player's party is no match for it yet: the journey gives up when the continue is offered.
local player = require('player')
local story = require('story')

local QUESTS = { '聖竜の光', '聖竜の審判' }

-- The sanctuary's banner is the one whose list begins with the dragon's first quest.
story.open_event_of('the light dragon', QUESTS)
player.photo('holy_dragon_sanctuary')
local first = story.quest_named(QUESTS[1])
tap(first.x, first.y)
player.press('出撃')
player.wait_scene('battle')
story.play_out('holy_dragon')
player.expect_no_warnings()
