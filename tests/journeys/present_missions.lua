-- Gold from the present box clears today's gold mission, and its orbs the long-running orb mission: once the box has
-- closed, the dock's mission badge counts both rewards too, without a tab change or a restart.
local home = require('home')
local mission_lists = require('mission_lists')
local player = require('player')

local GOLD = 4
local GOLD_MISSION = 4
local GOLD_NEEDED = 5000
local ORB = 7
local ORB_MISSION = 12
local ORBS_NEEDED = 50

home.reach()
assert(mission_lists.state(mission_lists.DAILY, GOLD_MISSION) == 'master_missions',
       "today's gold mission is cleared before any gold came")
assert(mission_lists.state(mission_lists.NORMAL, ORB_MISSION) == 'master_missions',
       'the orb mission is cleared before any orb came')
local ready = mission_lists.waiting()
mission_lists.wait_badge(ready)

post('/api/debug/add_present', ('{"material_type":%d,"material_id":0,"count":%d}'):format(GOLD, GOLD_NEEDED))
post('/api/debug/add_present', ('{"material_type":%d,"material_id":1,"count":%d}'):format(ORB, ORBS_NEEDED))
home.receive_all_presents()

assert(mission_lists.state(mission_lists.DAILY, GOLD_MISSION) == 'unreceived_missions',
       "the presents' gold did not clear today's gold mission")
assert(mission_lists.state(mission_lists.NORMAL, ORB_MISSION) == 'unreceived_missions',
       "the presents' orbs did not clear the orb mission")
mission_lists.wait_badge(ready + 2)
player.photo('present_missions_badge')
player.expect_no_warnings()
