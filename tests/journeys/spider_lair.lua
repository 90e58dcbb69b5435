-- The great spider's lair: a new player finds its three quests in the event list.
local home = require('home')
local player = require('player')
local story = require('story')

local LAIR_BANNER = 3 -- after the orb festival and the knights' trial
local QUESTS = { '巨大グモ', '猛る巨大グモ', '巨大グモの挑戦' }

home.reach()
player.press('クエスト')
player.press('Event')
story.press_event_banner(LAIR_BANNER)
player.wait_button('Quest')
player.wait(1)
for _, name in ipairs(QUESTS) do player.wait_text(name) end
player.photo('spider_lair')
player.expect_no_warnings()
