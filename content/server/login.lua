-- What greets a player who logs in: the bonuses and the notices.
local m = require('materials')

local NORMAL = 1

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
