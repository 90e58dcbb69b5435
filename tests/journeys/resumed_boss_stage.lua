-- A quest cut off at its boss's stage and resumed: from はい to the boss's introduction, each frame shows the loading
-- sign, a screen that the player knows or the boss's warning, and never the bare background between them.
local first_start = require('first_start')
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')

local QUESTS = { '炎の飛竜', '水の飛竜', '森の飛竜', '雷の飛竜' }
local BOSS_STAGE = 2

home.reach()
require('training').train_party()
restart()
story.open_event_of("the wyvern's cliffs", QUESTS)
local row = story.quest_named(QUESTS[1])
tap(row.x, row.y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait_until("the wyvern's stage", function() return story.stage_number() == BOSS_STAGE end, 600)
player.wait(4)

restart()
first_start.reach_download()
home.dismiss_until('はい')
assert(player.sees('中断されたクエスト'), 'no cut-off quest was offered')
player.press('はい')
-- The offer and the home under it stand until the battle's curtain falls.
local boss = loading.stage_watch()
local function known(shown) return boss.shown(shown) or loading.shows_any(shown, { '中断されたクエスト', 'ホーム' }) end
local blank = loading.follow('the way back into the boss stage', known, boss.arrived, boss.step)
player.photo('resumed_boss_stage')
assert(boss.shown(texts()), "the quest resumed without its boss's introduction")
player.wait_until("the boss stage's turns", function() return story.stage_number() == BOSS_STAGE end, 60)
print(('longest blank run on the way back: %d frames'):format(blank))
player.expect_no_warnings()
