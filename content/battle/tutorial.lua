-- The tutorial battle: its lessons in order, each with what is said. Its stages are in server/tutorial.lua.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local ALTO, GARETH, MYRTE, SOPHIE = 1, 3, 7, 9
local NAMES = { [ALTO] = 'アルト', [GARETH] = 'ガレス', [MYRTE] = 'ミルテ', [SOPHIE] = 'ソフィ' }

-- `player` is the place in the party of the one whose turn begins the lesson.
local lessons = {
    { 'Opening', stage = 1,
        { MYRTE, 'わっ、モンスターに囲まれちゃった！' },
        { ALTO, 'まかせろ！\nきみの指先で、ぼくたちを動かしてくれ！' } },
    { 'AboutFlick', stage = 1, player = 0,
        { ALTO, 'フィールドのどこからでもいい。\n矢印の向きに、すばやくフリックだ！' },
        { MYRTE, '敵をこっちへ飛ばしてくれたら、\nわたしがスマッシュで打ち返すよ！' } },
    { 'AboutManaAndMagic', stage = 1, player = 1,
        { MYRTE, 'スマッシュを決めるとマナがたまるの。\nマナがあれば魔法が使えるよ！' },
        { MYRTE, '下のボタンでファイアボールを選んで、\n敵に向かってフリックしてね。' } },
    { 'AboutItem1', stage = 2, player = 2,
        { GARETH, '次は私の番だな。\n倒した敵はアイテムを落とすことがあるぞ。' } },
    { 'AboutItem2', stage = 2, player = 3,
        { SOPHIE, 'マナのリンゴが落ちました！\nその上を通るようにフリックしてください。' } },
    { 'PreChangeTurnAndStageClear', stage = 2,
        { SOPHIE, 'リンゴはマナを、お肉はHPを回復します。' },
        { GARETH, '……待て。この先に大きな気配がある。' } },
    -- The enemies' counters show only while a party member stands by, so they are explained at the drake's first
    -- stand-by, not once its turn is near.
    { 'VsDrake', stage = 3, player = -1,
        { ALTO, 'ドレイクだ！\n壁のはね返りやスキルも使って、\n全員で攻めるぞ！' },
        { GARETH, '敵の頭上の数字は、行動までのターン数だ。\n0になると攻撃してくるぞ。' } },
    { 'PlayerTurnEnd', stage = 3 },
    { 'AboutEnemyTurn', stage = 3,
        { SOPHIE, '傷ついたら、わたしのヒールを使ってくださいね。' } },
    { 'StageClear', stage = 3,
        { MYRTE, 'やったあ、わたしたちの勝ち！' },
        { ALTO, 'きみがいれば百人力だ。\nさあ、冒険に出かけよう！' } },
}

declare_master('tutorial/tutorial_message_info', { scene_id = { 'whole', min = 1 } })
declare_master('tutorial/tutorial_message', {
    scene_id = { 'whole', ref = 'tutorial/tutorial_message_info', key = 'scene_id' }, character_id = { 'whole', ref = 'character/character' },
    name = 'text', message = 'text',
})

local states = {}
for number, lesson in ipairs(lessons) do
    local next_lesson = lessons[number + 1]
    states[number] = flow.state(lesson[1]) {
        acts.shell_act('ShlActTutorial' .. lesson[1], { Busy = false, int0 = number, int1 = lesson.stage, int2 = lesson.player }),
        flow.to(next_lesson and next_lesson[1] or 'Done', 'IsActionEnd'),
    }
    master_rows('tutorial/tutorial_message_info', { { id = number, scene_id = number } })
    master_rows('tutorial/tutorial_message', map({ table.unpack(lesson, 2) }, function(line, index)
        return { id = number * 10 + index, scene_id = number, character_id = line[1], name = NAMES[line[1]], message = line[2] }
    end))
end

require('battle.battle_scene')('tutorial', {
    IsTutorial = true, NextScene = 'usercreate',
    TutorialController = shells.setup({ states, flow.state('Done') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlTutorialCtrl' }),
})
