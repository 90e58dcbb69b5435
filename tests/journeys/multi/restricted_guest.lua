-- A guest of the host's restricted quest: with a party of which three members may not go, the game turns it away with
-- the jobs that the quest admits, and the server refuses the same start; with its first party as it was, it joins,
-- sees its own two members marked, and fights; the host, whom it followed before, is not offered again.
local home = require('home')
local parties = require('parties')
local player = require('player')
local room = require('room')

local SHAFT_QUEST = 5002
local ARCHER = 11
local TURNED_AWAY = 'RUL001'

home.reach()
-- The guest has followed the host in an earlier session; every start below is a fresh one.
local host = room.await('host_id')
post('/api/friend/follow', ('{"target_player_ids":["%s"]}'):format(host))
local party = parties.first()
-- The archer in the swordsman's place: only the knight is left for the mine's shafts.
parties.set_first({ parties.own(ARCHER), party[2], party[3], party[4] })
restart()

room.open_tab()
room.join_by_number()
player.wait_text('条件を満たすメンバーが', room.WAIT_SECONDS)
assert(not player.sees('条件を満たしていないメンバーがいます。'), 'the warning speaks of a party alone\n' .. player.describe_screen())
local allowed = player.wait_text('【出撃可能な職業】')
for _, job in ipairs({ '剣士', '騎士', 'ウォリアー', '盗賊' }) do
    assert(allowed:find(job .. '\n', 1, true), 'the warning leaves out ' .. job .. ': ' .. allowed)
end
assert(not allowed:find('魔法使い', 1, true) and not allowed:find('【出撃可能な種族】', 1, true),
    'the warning names what the quest does not restrict: ' .. allowed)
player.wait(0.5)
player.photo('multi_restricted_guest')
-- The start that this party would send, the knight seated, is refused by the server for the same reason.
local me = post('/api/home/home', '{}'):match('"player":{[^{}]-"id":"([^"]+)"')
local start = ('{"quest_id":%d,"is_create_room":true,"multi_unique_key":"9000000001","player_id1":"%s",' ..
    '"character_player_character_id1":"%s"}'):format(SHAFT_QUEST, assert(me, 'no player id'), party[3])
local started, answer = pcall(post, '/api/eventquest/multistart', start)
assert(not started and tostring(answer):find(TURNED_AWAY, 1, true), 'the server did not turn the party away: ' .. tostring(answer):sub(1, 160))
room.tell('turned_away')
player.press('とじる')
player.wait_button('部屋に参加する', room.WAIT_SECONDS)

parties.set_first(party)
restart()
room.open_tab()
room.join_by_number()
player.wait_text('だすキャラクターを選んでください', room.WAIT_SECONDS)
player.wait(1)
assert(room.turned_away_marks() == 2, 'the guest\'s mage and priest are not marked\n' .. player.describe_screen())
player.photo('multi_restricted_room_guest')
player.press('準備OK')
-- Nobody is left to follow, though this game never opened a menu that shows the follow list.
assert(not room.fight(), 'the host, already followed, was offered again')
player.expect_no_warnings('/api/eventquest/multistart')
