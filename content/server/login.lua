-- What greets a player who logs in: the bonuses and the notices.
local fields = require('fields')
local m = require('materials')
local rows = require('relations')

local NORMAL = 1

-- A login bonus and its days' rewards; its type (LOGIN_BONUS_TYPE) is the step of the login that presents it.
declare_master('login_bonus/login_bonus', {
    reward_group_id = { 'whole', ref = 'login_bonus/reward_group', key = 'group_id' }, name = 'text', detail = 'text',
    login_bonus_type = { 'whole', min = NORMAL, max = 4 }, image_name = { 'text', optional = true, names = 'picture',
        as = 'hud/icon/login_bonus_banner/icon_loginbonusbanner_%s.png' },
    _start_at = fields.time(), _closed_at = fields.time('None'),
})
declare_together('login_bonus/login_bonus', { rows.order { '_start_at', '_closed_at', say = 'it closes after it starts' } })
declare_master('login_bonus/reward_group', merge(m.FIELDS, { group_id = { 'whole', min = 1 }, day = { 'whole', min = 0 }, is_premium = 'flag' }))
declare_together('login_bonus/reward_group', { rows.tile { 'day', 'day', per = 'group_id', say = 'a login on a day without its reward gets nothing' } })
-- The notices that the server serves, each at its own address (/notices/<id>); one `at_login` opens by itself.
declare_server('notices', { id = { 'whole', min = 1 }, title = 'text', paragraphs = { 'list', of = 'text' }, at_login = { 'flag', optional = true } }, 'id')

-- The last day's reward is the premium one.
local function bonus(id, fields, rewards)
    master_rows('login_bonus/login_bonus', { merge({ id = id, reward_group_id = id, _start_at = '2020-01-01 00:00:00', _closed_at = 'None' }, fields) })
    master_rows('login_bonus/reward_group', map(rewards, function(reward, day)
        return merge(reward, { id = id * 100 + day, group_id = id, day = day, is_premium = day == #rewards })
    end))
end

bonus(1, { name = 'ログインボーナス', detail = '今日のボーナスをプレゼントボックスに送りました。', login_bonus_type = NORMAL }, {
    m.gold(1000), m.orb(1, 5), m.coins(5), m.orb(2, 5), m.item(m.GOLDEN_KEY), m.orb(3, 5), m.coins(20),
})

server_rows('notices', { {
    id = 1, title = 'ヴァントリンへようこそ！', at_login = true,
    paragraphs = {
        'キャラクターをはじいて、モンスターに体当たりしよう。',
        '吹き飛ばした敵を仲間に当てると「スマッシュ」が決まります。',
        'ストーリーを進めると新しい仲間が加わり、イベントやダンジョンが開きます。',
    },
} })
