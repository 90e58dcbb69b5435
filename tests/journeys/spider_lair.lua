-- The great spider's lair: a new player finds its three quests in the event list.
local player = require('player')
local story = require('story')

local QUESTS = { '巨大グモ', '猛る巨大グモ', '巨大グモの挑戦' }

-- The lair's banner is the one whose list begins with the spider.
story.open_event_of("the spider's lair", QUESTS)
player.photo('spider_lair')
player.expect_no_warnings()
