-- The help window that a screen opens at the player's first visit, its pages, and the welcome after the tutorial.
local startup = require('startup')
local ui = require('ui.kit')
local theme, pic = ui.theme, ui.picture

template('hud/common/tutorial_menu.prefab', ui.menu('TutorialMenu') {
    order = theme.order.popup + 50,
    ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'zoom',
        ui.window {
            name = 'TutorialWindow', bind = 'Tutorial', title_label = 'text', size = { 1050, 900 },
            ui.scroll { bind = 'scrollrect', inset = { 40, 84, 40, 130 }, padding = 0, ui.image { bind = 'BaseTutorial', size = 940 } },
            -- The button stands in the strip that the page leaves free above the window's bottom border.
            ui.button { 'とじる', name = 'TutorialClose', click = 'OnClose', style = 'primary', anchor = 'bottom', at = { 0, 22 }, obj('AndroidBackButton') {} },
        },
    },
})

local PAGE_WIDTH, STEP_HEIGHT = 940, 220

-- A page is a title and a few steps of { emoji, heading, explanation }.
-- A lesson of the help, by its number from 0, and the help page that opens it.
declare_master('tutorial/part_tutorial', {
    id = { 'whole', min = 0 }, tutorial_id = { 'whole', min = 0 }, title = 'text', judge = 'flag', help_id = { 'whole', min = 0 },
})

local function page(id, title, steps)
    local height = #steps * STEP_HEIGHT
    pic.asset(('hud/tutorial/spr_hud_tutorial_window%d.png'):format(id), {
        size = { PAGE_WIDTH, height },
        map(steps, function(step, index)
            local y = height / 2 - (index - 0.5) * STEP_HEIGHT
            return {
                pic.box { at = { 0, y }, size = { PAGE_WIDTH - 8, STEP_HEIGHT - 20 }, radius = 28, fill = theme.slate, fade = theme.navy },
                pic.ellipse { at = { -360, y }, size = 160, fill = theme.night },
                pic.emoji { step[1], at = { -360, y }, size = 108 },
                pic.text { step[2], at = { 90, y + 38 }, size = 46, width = 680, fill = theme.gold },
                pic.text { step[3], at = { 90, y - 36 }, size = 34, width = 690, fill = theme.cream },
            }
        end),
    })
    master_rows('tutorial/part_tutorial', { { pk = id, id = id, tutorial_id = id, title = title, judge = true, help_id = id } })
end

local function deep_floor(floor)
    return { { '🏁', ('第%d層を突破！'):format(floor), 'ここから先は、魔物がさらに強くなります。' }, { '🛡', '準備をしよう', '属性の相性を考えてパーティを選びましょう。' } }
end

-- Always in the tutorial list, the first thing a new player reads again.
page(0, 'バトルのきほん', { { '👆', 'はじいて攻撃', '画面をはじくと、その向きにキャラクターが走ります。' }, { '🧱', '壁ではね返る', '壁や仲間を使って、敵に何度もぶつかりましょう。' }, { '✨', 'スキル', 'マナがたまったら、スキルを選んでからはじきます。' } })
page(1, '次のワールドへ', { { '🗺', 'ワールドクリア', 'ボスを倒すと、次のワールドが開きます。' }, { '🔁', 'いつでも戻れる', 'クリアしたクエストにも、また挑戦できます。' } })
page(2, 'ダンジョン解放', { { '🏰', 'ダンジョン', 'クエストのトップから挑戦できます。' }, { '💎', '深い層ほど', '強い魔物と、よい報酬が待っています。' } })
page(3, 'ダンジョン', { { '👣', '1層ずつ進もう', 'クリアすると、先の層が見えてきます。' }, { '⚡', '専用のスタミナ', 'ダンジョンでは別のスタミナを使います。' } })
page(4, 'フロアボス', { { '👹', 'ボスの層', '道をふさぐボスを倒して先へ進みましょう。' }, { '💫', 'ダウンを狙え', '攻撃を重ねると、ボスはダウンします。' } })
page(5, 'ボス撃破', { { '🏆', 'ボスを倒した！', 'さらに深い層へ進めるようになりました。' } })
page(6, 'パーティ', { { '👥', '4人で戦おう', 'ジョブごとに攻撃のしかたが違います。' }, { '🔥', '属性の相性', '火は木に、木は水に、水は火に強い。' } })
page(7, '鍛冶屋', { { '⚒', '装備の整理', '使わない装備はゴールドに換えられます。' } })
page(8, 'パーティ編成', { { '🔄', 'メンバー交代', '入れ替えたいメンバーをタップしましょう。' } })
page(9, '装備', { { '🗡', '装備で強くなる', 'ジョブに合った武器を持たせましょう。' } })
page(10, '成長ボード', { { '🔮', 'スフィアを開こう', '素材を使うと、能力やスキルが手に入ります。' } })
page(11, '進化', { { '🌟', 'さらに強い姿へ', '素材を集めると、キャラクターが進化します。' } })
page(12, 'マルチプレイ', { { '🤝', 'みんなで挑戦', '最大4人で同じバトルに参加できます。' } })
page(13, 'ガチャ', { { '🎁', '新しい仲間', 'サファイアで仲間や装備が手に入ります。' } })
page(14, 'スマッシュ', { { '💥', '味方へ飛ばそう', '敵を味方の方へ飛ばすと、追撃します。' }, { '🔗', 'つなげて大ダメージ', 'スマッシュは続くほど強くなります。' } })
page(17, 'ダンジョン中層', deep_floor(31))
page(18, 'ダンジョン下層', deep_floor(60))
page(19, '強敵にそなえて', { { '📈', 'レベルを上げよう', '勝てないときは、前のクエストで腕みがき。' }, { '🙋', '助っ人を頼ろう', '相性のよい属性の助っ人を選びましょう。' } })
page(20, 'スキル', { { '💧', 'マナをためよう', 'スキルを使うにはマナが必要です。' }, { '✨', '選んではじく', '自分の番にスキルを選んでから、はじきます。' } })
page(21, '属性の相性', { { '🔥', '火・水・木', '火は木に、木は水に、水は火に強い。' }, { '🌗', '光と闇', '光と闇は、おたがいに大ダメージ。' } })
-- Opened once the first purchase is through; the store itself says what sapphires are for.
page(22, 'サファイア', { { '💎', '購入分サファイア', '購入したサファイアです。購入分だけで引けるガチャもあります。' }, { '🎁', '無償サファイア', 'ミッションや報酬でもらえます。購入分より先に使われます。' }, { '👛', '所持サファイア', 'ショップの「所持サファイア」で、それぞれの数を確かめられます。' } })
page(23, 'ダンジョン最深部', deep_floor(77))
page(24, 'ハードコース', { { '🔥', 'もっと強い敵に挑もう', 'マップでコースを切り替えられます。' } })
page(25, 'イベント', { { '🎯', 'ポイントを集めよう', 'ボーナスの条件を満たすと高得点です。' } })
page(26, '秘伝書', { { '📜', '秘伝書を集めよう', 'バトルで見つけた秘伝書で強くなれます。' } })
page(27, 'ダンジョン', { { '🏰', '行き先を選ぼう', 'ダンジョンごとに魔物と報酬が違います。' } })
page(28, '防衛レイド', { { '🛡', 'みんなで守ろう', 'クエストを進めると、ボスが現れます。' } })
page(29, 'アリーナ', { { '⚔', '腕くらべ', '他のプレイヤーのパーティと戦います。' } })
page(30, '限界突破', { { '🚀', '限界のその先へ', '特別なスフィアで、さらに成長できます。' } })
page(31, '覚醒', { { '👑', '眠る力を呼び覚ます', '育てきったキャラクターは覚醒できます。' } })

template('hud/prefab/tutorial_end_img.prefab', ui.menu('TutorialEndImg') {
    order = 'popup',
    ui.canvas {}, ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title = 'ようこそ！', size = { 960, 1120 },
            ui.group {
                bind = 'Image1', clip = true, inset = { 40, 80, 40, 400 },
                ui.image { sprite = 'rays', color = '#fff0b040', size = 1300, ui.motion.spin(40) },
                startup.figure('pl0007', { at = { -270, -10 }, size = 440, period = 2.3 }),
                startup.figure('pl0012', { at = { 270, -10 }, size = 440, period = 2.6 }),
                startup.figure('pl0001', { at = { 0, -30 }, size = 560 }),
            },
            ui.text { 'ヴァントリンの冒険が始まります。\nまずは「クエスト」に出かけましょう！', anchor = 'bottom', at = { 0, 220 }, size = { 860, 140 }, font = 40, LineSpacing = 1.15 },
            ui.button { 'OK', click = 'OnOK', style = 'primary', anchor = 'bottom', at = { 0, 60 }, obj('AndroidBackButton') {} },
        },
    },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title = '画質について', padding = { 56, 116, 56, 56 }, spacing = 52,
            ui.text { 'なめらかに遊べるよう、\nこの端末では画質を低めにしています。', size = { 820, 120 }, LineSpacing = 1.15 },
            ui.button { 'OK', click = 'OnLowDevicesOK', style = 'primary', obj('AndroidBackButton') {} },
        },
    },
})
