-- The ice dragon's trial: the event lists the dragon in each of its elements, and its first quest is fought on auto.
-- A new player's party is no match for it yet: the journey gives up when the continue is offered. The player holds
-- sapphires in the thousands, which the offer and its question write grouped, as the header writes them.
local home = require('home')
local player = require('player')
local story = require('story')

local TRIAL = '氷竜の試練'
local FIRST_QUEST = '氷竜 初級'
local GIVEN = 1200
local OWNED_LABEL = '持っているサファイア'

local function grouped(figure)
    local text, count = tostring(figure), 0
    repeat text, count = text:gsub('^(%d+)(%d%d%d)', '%1,%2') until count == 0
    return text
end

-- The figure written after the label, on the window that shows it last.
local function owned_shown()
    local shown, found = texts(), nil
    for index, text in ipairs(shown) do
        if text == OWNED_LABEL then found = shown[index + 1] end
    end
    return found
end

home.reach()
post('/api/debug/money', ('{"quantity":%d}'):format(GIVEN))
restart()

-- The trial's banner is the one whose list begins with the dragon.
story.open_event_of(TRIAL, { FIRST_QUEST })
local row = story.quest_named(FIRST_QUEST)
player.photo('ice_dragon_trial')
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
local owned
story.play_out('ice_dragon', function()
    if owned or not player.find_button('あきらめる') then return end
    owned = grouped(tonumber(user():match('"coin":(%d+)')))
    player.wait(0.5)
    assert(owned_shown() == owned, ('the offer writes %s sapphires, not %s'):format(tostring(owned_shown()), owned))
    player.press('コンティニュー')
    player.wait_text('サファイアを使って復活しますか')
    player.wait(0.5)
    player.photo('ice_dragon_continue_asked')
    assert(owned_shown() == owned, ('the question writes %s sapphires, not %s'):format(tostring(owned_shown()), owned))
    player.press('いいえ')
    player.wait_button('あきらめる')
    player.wait(0.5)
end)
assert(owned, 'the continue was never offered')
player.expect_no_warnings()
