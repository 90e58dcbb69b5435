-- A party that breaks a quest's restriction, a start that the server refuses, and an overfull equipment box that
-- sends the player home or to the smith.
local home = require('home')
local parties = require('parties')
local player = require('player')
local story = require('story')

local EQUIPMENT_LIMIT = 500
local FIRST_ORNAMENT = 901

local function press_containing(piece)
    player.press(player.wait_until('a button with ' .. piece, function()
        for _, button in ipairs(buttons()) do
            if button.text:find(piece, 1, true) then return button.text end
        end
    end))
end

local function expect_notice(text, button, picture)
    player.wait_text(text)
    player.wait_button(button)
    player.wait(0.5)
    player.photo(picture)
    player.press(button)
end

local WARRIOR = 5

local function open_trial()
    home.reach()
    player.press('クエスト')
    player.press('Event')
    story.press_event_banner(1)
    press_containing('剣と魔法の試練')
end

local function refused_with(helper, picture)
    press_containing(helper)
    player.press('交代する')
    player.press('出撃')
    player.wait_text('【出撃可能な職業】')
    expect_notice('条件を満たしていないメンバーがいます。', 'とじる', picture)
    player.press('助っ人を外す')
end

-- The trial admits no warrior, borrowed or not.
open_trial()
refused_with('ごんぞう', 'restricted')

-- An own warrior is no more welcome for making room for a borrowed swordsman.
local party = parties.first()
post('/api/debug/add_character', ('{"character_id":%d}'):format(WARRIOR))
parties.set_first({ party[1], party[2], party[3], parties.own(WARRIOR) })
restart()
open_trial()
refused_with('ひなた', 'restricted_own')
parties.set_first(party)
restart()
open_trial()

-- The box overflows without the game's knowledge, so it is the server that says no, as often as it is asked.
for _ = 1, EQUIPMENT_LIMIT do post('/api/debug/add_equipment', ('{"equipment_id":%d}'):format(FIRST_ORNAMENT)) end
for _ = 1, 2 do
    player.press('出撃')
    expect_notice('クエストに出発できませんでした', 'OK', 'refused')
end
player.press('もどる')
player.wait_button('Quest')

restart()
home.reach()
player.press('クエスト')
expect_notice('装備の所持数が上限を超えています。', 'ホームへ', 'equipment_over')
home.settle()
assert(not player.find_button('Event'), player.describe_screen())
player.photo('equipment_home')
player.expect_no_warnings('/api/eventquest/start')

-- The multiplayer tab meets the same overfull box; its smith button leads to the smith, where pieces can be sold.
restart()
home.reach()
player.press('マルチ')
expect_notice('装備の所持数が上限を超えています。', '鍛冶屋へ', 'equipment_over_multi')
home.dismiss_until('OnSmithSell')
player.wait_text('ゴールドで買い取るぜ', 10)
player.photo('equipment_over_smith')
