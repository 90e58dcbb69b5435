-- The arena: battles against the parties of other players, which the device plays. Its seasons roll with the server's
-- clock; the player climbs ranks by bands of points and earns each rank's rewards once a season.
local fields = require('fields')
local m = require('materials')
local rows = require('relations')

local ARENA, ARENA_WORLD, ARENA_QUEST = 1, 1, 1
local CONDITION, RANK_GROUP = 1, 1
local INFO_NOTICE, TACTICS_NOTICE = 8100, 8101

declare_master('vsplayer/quest_world', {
    name = 'text', vsplayer_type = { 'whole', min = 1 }, is_info = 'flag', url = fields.address(), url_tactics = fields.address(), web_title = 'text',
})
declare_master('vsplayer/vsplayer', {
    name = 'text', world_id = { 'whole', ref = 'vsplayer/quest_world' }, condition_id = { 'whole', ref = 'vsplayer/condition', key = 'condition_id' },
    rank_group_id = { 'whole', ref = 'vsplayer/rank', key = 'rank_group_id' }, base_point_group_id = { 'whole', min = 0 },
    view_order = { 'whole', min = 1 }, max_stamina = { 'whole', min = 1 }, disuse_sapphire = { 'whole', min = 0 },
    stamina_increment_item_id = { 'whole', ref = 'item/item', none = 0 },
})
-- Who may enter: the groups of jobs and races that a condition names; a condition whose groups list none admits all.
declare_master('vsplayer/condition', {
    condition_id = { 'whole', min = 1 }, name = 'text', job_restriction_group_id = { 'whole', min = 0 }, race_restriction_group_id = { 'whole', min = 0 },
})
declare_master('vsplayer/job_restriction_group', { group_id = { 'whole', min = 1 }, job_id = { 'whole', min = 1, max = 8 } })
declare_master('vsplayer/race_restriction_group', { group_id = { 'whole', min = 1 }, race_id = { 'whole', min = 1, max = 3 } })
declare_master('vsplayer/quest', {
    name = 'text', vsplayer_id = { 'whole', ref = 'vsplayer/vsplayer' }, restriction_id = { 'whole', min = 0 }, stamina = { 'whole', min = 0 },
    is_fixed_party = 'flag', fixed_party_group_id = { 'whole', min = 0 },
})
declare_master('vsplayer/rank', {
    rank_group_id = { 'whole', min = 1 }, rank = { 'whole', min = 1 }, border_point_under = { 'whole', min = 0 },
    border_point_upper = { 'whole', min = 0, say = 'a whole number of at least border_point_under', check = function(upper, rank)
        if math.type(rank.border_point_under) == 'integer' and upper < rank.border_point_under then
            return ('border_point_under is %d, so no points reach the rank'):format(rank.border_point_under)
        end
    end }, reward_group_id = { 'whole', ref = 'vsplayer/rank_reward_group', key = 'group_id' },
})
-- Every score from 0 up reaches one rank of its group.
declare_together('vsplayer/rank', {
    rows.tile { 'border_point_under', 'border_point_upper', per = 'rank_group_id', from = 0, say = 'every score from 0 up reaches one rank' },
    rows.unique { 'rank', per = 'rank_group_id' },
})
declare_together('vsplayer/vsplayer', { rows.unique { 'view_order', say = 'the arena list sorts by view_order' } })
declare_master('vsplayer/rank_reward_group', merge(m.FIELDS, { group_id = { 'whole', min = 1 } }))

master_rows('vsplayer/quest_world', { {
    id = ARENA_WORLD, name = '闘技場グランマッチ', vsplayer_type = 1, is_info = true,
    url = '/notices/' .. INFO_NOTICE, url_tactics = '/notices/' .. TACTICS_NOTICE, web_title = 'グランマッチについて',
} })
master_rows('vsplayer/vsplayer', { {
    id = ARENA, name = '闘技場グランマッチ', world_id = ARENA_WORLD, condition_id = CONDITION, rank_group_id = RANK_GROUP,
    base_point_group_id = 0, view_order = 1, max_stamina = 5, disuse_sapphire = 10, stamina_increment_item_id = 0,
} })
-- Every job and race may enter; the groups list none.
master_rows('vsplayer/condition', { { id = 1, condition_id = CONDITION, name = '制限なし 4人まで', job_restriction_group_id = 1, race_restriction_group_id = 1 } })
master_rows('vsplayer/job_restriction_group', {})
master_rows('vsplayer/race_restriction_group', {})
master_rows('vsplayer/quest', { {
    id = ARENA_QUEST, name = 'グランマッチ', vsplayer_id = ARENA, restriction_id = 0, stamina = 1, is_fixed_party = false, fixed_party_group_id = 0,
} })

-- Ranks by inclusive bands of points; each rank has its own rewards.
local ranks = {
    { 0, 299, { m.gold(2000) } },
    { 300, 699, { m.gold(5000), m.coins(5) } },
    { 700, 1099, { m.orb(1, 3), m.coins(10) } },
    { 1100, 1599, { m.item(m.HERO_MEDAL), m.gold(20000) } },
    { 1600, 99999, { m.item(m.STAR_FRAGMENT), m.coins(30) } },
}
local reward_id = 0
for rank, band in ipairs(ranks) do
    master_rows('vsplayer/rank', { { id = rank, rank_group_id = RANK_GROUP, rank = rank, border_point_under = band[1], border_point_upper = band[2], reward_group_id = rank } })
    for _, reward in ipairs(band[3]) do
        reward_id = reward_id + 1
        master_rows('vsplayer/rank_reward_group', { merge(reward, { id = reward_id, group_id = rank }) })
    end
end

-- One round on an open floor: both parties face each other, and the side with more left after the turns wins.
local PVP = 3
server_rows('quests', { {
    kind = 'Arena', id = ARENA_QUEST, rewards = {}, base_gold = 300, base_exp = 60, base_character_exp = 90,
    stages = { {
        stage = { id = 9001, stage_number = 1, battle_type = PVP, fruit_flag = false, bg_set_id = 'bg003_01', bgm_id = 'bgm_battle' },
        players = map({ { -110, -380 }, { 110, -380 }, { -320, -460 }, { 320, -460 } }, function(place, slot)
            return { PosX = place[1], PosZ = place[2], position_id = 10 + slot, unit_type = 'ch' .. slot }
        end),
        enemies = {}, objects = {},
    } },
} })

server_rows('notices', {
    { id = INFO_NOTICE, title = 'グランマッチについて', at_login = false, paragraphs = {
        'ほかのプレイヤーのパーティと戦う闘技場です。相手のパーティはコンピューターが操作します。',
        '勝つとポイントが増え、シーズン中の成績の良い5戦の合計でランクが決まります。ランクに応じた報酬を受け取れます。',
        'スタミナは毎日回復します。サファイアでの回復は1日に1回までです。',
    } },
    { id = TACTICS_NOTICE, title = '作戦設定について', at_login = false, paragraphs = {
        '「おまかせ」では、キャラクターは自分で狙いとスキルを選びます。',
        '「カスタム」では、狙う相手の決め方と使うスキルを指定できます。相手の作戦もバトルで使われます。',
    } },
})
