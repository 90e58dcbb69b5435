-- The ice dragon's trial: the event lists the dragon in each of its elements, and its first quest is fought on auto.
-- A new player's party is no match for it yet: the journey gives up when the continue is offered.
local player = require('player')
local story = require('story')

local TRIAL = '氷竜の試練'
local FIRST_QUEST = '氷竜 初級'

-- The trial's banner is the one whose list begins with the dragon.
story.open_event_of(TRIAL, { FIRST_QUEST })
local row = story.quest_named(FIRST_QUEST)
player.photo('ice_dragon_trial')
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
story.play_out('ice_dragon')
player.expect_no_warnings()
