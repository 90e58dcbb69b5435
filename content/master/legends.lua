-- The finest weapon of a job carries the legendary form of one of the job's skills.
local m = require('materials')

local FINEST = 3

-- A legend names a skill of its job, whose legendary form the passive of the same number raises.
local LEGEND = {
    job = { 'whole', min = 1, max = 8 }, name = 'text', description = 'text',
    skill = { 'whole', ref = 'skill/active_skill', key = 'model_id', check = function(skill, legend)
        if skill // 1000 ~= legend.job then return ('it is of job %d'):format(skill // 1000) end
    end, say = "a skill of the legend's job" },
}
local function legend(entry) return need(('the legend of skill %s'):format(tostring(entry.skill)), entry, LEGEND, 'a legend') end

for _, legend in ipairs {
    legend { job = 1, skill = 1018, name = '返しの備え', description = 'リバーススラッシュが当たると、次のターンに攻撃力とマナが上がる。' },
    legend { job = 1, skill = 1002, name = '渦巻く剣気', description = 'ワールウィンドが敵を引き寄せる。' },
    legend { job = 2, skill = 2002, name = '引き込む穂先', description = 'チャージランスが敵を目の前に集める。' },
    legend { job = 4, skill = 4011, name = '呼び込む炎', description = 'ファイアストームが敵を術者のもとへはじき返す。' },
    legend { job = 5, skill = 5000, name = 'いやしの珠', description = 'ヒールのあと、ほかの仲間全員にいやしの珠を送ってもう一度回復する。' },
} do
    local id = legend.skill * 10 + 1
    master_rows('skill/ability_param', { { id = id } })
    master_rows('skill/passive_skill', { {
        id = id, identity_id = id, view_order = id, effect_id = id, effect_value = 1, name = legend.name, description = legend.description,
        resource_synthesis_count = 1, max_synthesis_count = 1,
    } })
    master_rows('equipment/equipment_abstract_info', { { id = id, equipment_id = m.weapon_id(legend.job, FINEST), passive_skill_id = id } })
end
