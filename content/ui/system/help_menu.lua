-- The help menu, its topics, and the list of guides read again from it.
local fields = require('fields')
local ui = require('ui.kit')
local theme = ui.theme

local INTER_WEB, EXTER_WEB, SUPPORT, PART_TUTORIAL = 1, 2, 3, 4
local HELP_PAGES = 7000

-- A page of the game's own notices.
declare_master('help/help', {
    help_type = { 'whole', values = { INTER_WEB, EXTER_WEB, SUPPORT, PART_TUTORIAL } }, title = 'text', url = fields.address(true),
    web_title = { 'text', empty = true }, view_position = { 'whole', min = 1 },
})
declare_together('help/help', { require('relations').unique { 'view_position', say = 'the help menu lists its topics by view_position' } })

local function served_page(id, title, paragraphs)
    server_rows('notices', { { id = HELP_PAGES + id, title = title, paragraphs = paragraphs, at_login = false } })
    return { url = '/notices/' .. (HELP_PAGES + id), web_title = title }
end

-- One shown inside the game.
local function inner_page(id, title, paragraphs) return merge({ help_type = INTER_WEB }, served_page(id, title, paragraphs)) end

local topics = {
    merge({ title = 'ゲームの遊び方' }, inner_page(1, 'ゲームの遊び方', {
        '画面をはじくと、キャラクターがその向きに走ります。敵にぶつかって攻撃し、壁ではね返ります。',
        '自分の番にスキルを選んでからはじくと、スキルが発動します。スキルにはマナが必要です。',
        '敵を仲間の方へふきとばすと、仲間が打ち返すスマッシュになります。',
    })),
    { title = 'チュートリアル', help_type = PART_TUTORIAL },
    merge({ title = 'スタミナと回復' }, inner_page(2, 'スタミナと回復', {
        'ストーリーのクエストはスタミナを使いません。何度でも挑戦できます。',
        'ダンジョンは1層ごとに専用のスタミナを1つ使います。スタミナは30分に1つ、3つまで回復します。サファイア10個でも回復できます。',
        'イベントのクエストとアリーナは、それぞれのスタミナを使います。時間や日付の変わり目で回復し、サファイアでも回復できます。',
    })),
    merge({ title = 'よくある質問', help_type = EXTER_WEB }, served_page(3, 'よくある質問', {
        '【データを引き継ぎたい】メニューの「引き継ぎ」で引き継ぎコードを発行し、新しい端末で入力してください。',
        '【スタミナが足りない】ストーリーのクエストはスタミナを使いません。ダンジョンとイベントのスタミナは時間で回復します。',
        '【サファイアが反映されない】ショップの「所持サファイア」で購入分と無料分を確かめられます。',
        '【困ったときは】ヘルプの「お問い合わせ」から、サポートへメールを送れます。',
    })),
    { title = 'お問い合わせ', help_type = SUPPORT },
}
for position, topic in ipairs(topics) do
    master_rows('help/help', { merge({ pk = position, id = position, view_position = position, url = '', web_title = '' }, topic) })
end

local ROW = { 860, 124 }

-- A list window of rows made from `master`, under a column that `root` binds; `close` is its back button's method.
local function list_window(p)
    return ui.canvas {
        style = 'popup',
        ui.window {
            title = p.title, size = { 1000, 1500 },
            ui.scroll { list = p.root, inset = { 40, 130, 40, 200 }, spacing = 20, padding = { 30, 20 } },
            p.master,
            ui.back_button { click = p.close, anchor = 'bottom_left', at = { 40, 50 }, size = 112 },
        },
    }
end

local function row(class, master)
    return ui.widget(class) {
        bind = master, size = ROW, active = false,
        ui.button { label = 'Title', click = 'OnClick', icon = '📘', inset = 0, font = 40 },
    }
end

template('hud/prefab/help_menu_root.prefab', ui.menu('HelpMenu') {
    order = theme.order.popup + 10,
    ui.canvas {},
    ui.canvas { ui.dim {} },
    list_window { title = 'ヘルプ', root = 'HelpMenuButtonRoot', master = row('HelpMenuButton', 'HelpMenuButtonMaster'), close = 'OnBack' },
})

template('hud/prefab/tutorial_list_menu_root.prefab', ui.menu('TutorialListMenu') {
    order = theme.order.popup + 20,
    ui.canvas {},
    ui.canvas { ui.dim {} },
    list_window {
        title = 'チュートリアル', root = 'TutorialListMenuButtonRoot',
        master = row('TutorialListMenuButton', 'TutorialListMenuButtonMaster'), close = 'OnBack',
    },
})
