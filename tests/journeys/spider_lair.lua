-- The great spider's lair: a new player finds its three quests in the event list.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = { '巨大グモ', '猛る巨大グモ', '巨大グモの挑戦' }

home.reach()
player.press('クエスト')
player.press('Event')
-- The lair's banner is the one whose list begins with the spider.
local found
for number = 1, 8 do
    story.press_event_banner(number)
    local first = player.wait_button('Quest')
    player.wait(1)
    found = first.text:find(QUESTS[1], 1, true)
    if found then break end
    back()
    player.wait(1)
end
assert(found, 'no event lists the quests of the spider\'s lair')
for _, name in ipairs(QUESTS) do player.wait_text(name) end
player.photo('spider_lair')
player.expect_no_warnings()
