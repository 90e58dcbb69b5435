-- A quest cut off in its second stage, whose snapshot then loses its start answer: taking the quest up again ends in
-- a notice that it cannot be, the quest counts as lost, and the home screen goes on. Nothing is offered again.
local first_start = require('first_start')
local home = require('home')
local player = require('player')
local story = require('story')

local RESUME_OFFER = '中断されたクエスト'
local REFUSAL = '中断データが読み込めなかったため、復帰できませんでした'

home.reach()
story.open_map()
story.start_newest()
story.switch_to_auto()
player.wait_until('the second stage', function() return story.stage_number() == 2 end, 300)

restart()
local kind, saved = profile_file('battle_resume.dat')
assert(kind == 'file', 'the battle left no snapshot')
local damaged, count = saved:gsub('"QuestStartJSON":"', '"QuestStartJSON":"x', 1)
assert(count == 1, 'the snapshot holds no start request')
write_profile_file('battle_resume.dat', damaged)

first_start.reach_download()
home.dismiss_until('はい')
assert(player.sees(RESUME_OFFER))
player.press('はい')
player.wait_text(REFUSAL)
player.wait(0.6)
player.photo('resume_refused')
home.dismiss_until('クエスト')
assert(scene() == 'home', 'the refused resume left the home screen')
assert(profile_file('battle_resume.dat') == nil, 'the unreadable snapshot is still offered')

restart()
home.reach()
assert(not player.sees(RESUME_OFFER))
player.expect_no_warnings()
