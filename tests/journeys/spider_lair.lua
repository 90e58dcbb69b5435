-- The great spider's lair: a new player finds its three quests in the event list.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = { '巨大グモ', '猛る巨大グモ', '巨大グモの挑戦' }

home.reach()
player.press('クエスト')
player.press('Event')
-- The lair's banner is the one whose list begins with the spider.
assert(story.open_event_beginning_with(QUESTS[1]), 'no event lists the quests of the spider\'s lair')
for _, name in ipairs(QUESTS) do player.wait_text(name) end
player.photo('spider_lair')
player.expect_no_warnings()
