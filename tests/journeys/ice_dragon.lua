-- The ice dragon's trial: the event lists the dragon in each of its elements, and its first quest is fought on auto.
-- A new player's party is no match for it yet: the journey gives up when the continue is offered.
local home = require('home')
local player = require('player')
local story = require('story')

local TRIAL = '氷竜の試練'
local FIRST_QUEST = '氷竜 初級'

home.reach()
player.press('クエスト')
player.press('Event')
-- The trial's banner is the one whose list begins with the dragon.
assert(story.open_event_beginning_with(FIRST_QUEST), 'no event lists the quests of ' .. TRIAL)
local row = story.quest_named(FIRST_QUEST)
player.photo('ice_dragon_trial')
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
story.play_out('ice_dragon')
player.expect_no_warnings()
