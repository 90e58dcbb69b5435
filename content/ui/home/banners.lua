-- The banners of the home screen's carousel. Each opens the notice with its id.
local fields = require('fields')
local icons = require('ui.icons')

local HOME_POSITION, OPENS_NOTICE = 2, 3

-- A banner of a menu (BANNER_POSITION) and what a tap on it does (BANNER_CLICK_ACTION).
declare_master('banner/banner', {
    view_position = { 'whole', min = 1, max = 6 }, click_action = { 'whole', min = 0, max = 3 },
    image_id = { 'whole', min = 1, names = 'icon', as = icons.NAMES.promote },
    random_num = { 'whole', min = 0 }, url = fields.address(),
})

local function banner(id, look, notice)
    server_rows('notices', { merge({ id = id }, notice) })
    return {
        id = id, view_position = HOME_POSITION, click_action = OPENS_NOTICE, random_num = 10, url = '/notices/' .. id,
        image_id = icons.banner('promote', id - 100, merge({ size = { 592, 190 } }, look)),
    }
end

master_rows('banner/banner', {
    banner(101, { 'はじいて戦おう', note = 'バトルのきほん', emoji = '👆', color = '#d9642a' }, {
        title = 'バトルのきほん',
        paragraphs = {
            '画面をすばやくはじくと、その向きにキャラクターが走り出します。速くはじくほど、攻撃は強くなります。',
            '壁に当たるとはね返ります。敵の背中をねらうと、大きなダメージになります。',
        },
    }),
    banner(102, { 'スマッシュ！', note = '仲間とつなげよう', emoji = '💥', color = '#2f74d0' }, {
        title = 'スマッシュ',
        paragraphs = { 'ふきとばした敵が仲間のそばに飛んでいくと、仲間が打ち返します。何度もつなげて、一気にたおしましょう。' },
    }),
    banner(103, { '五つの世界へ', note = 'ストーリー公開中', emoji = '🗺', color = '#2f9a55' }, {
        title = 'ストーリー',
        paragraphs = { '「クエスト」から冒険に出かけましょう。世界の最後には、ボスが待っています。' },
    }),
})
