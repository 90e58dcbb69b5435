-- Items, equipment and the passive skills that equipment carries.
local cast = require('art.cast')
local icons = require('ui.icons')
local m = require('materials')

local ORB, MEDAL, VALUABLE, TICKET, KEY, EXCHANGE, SECRET_NOTE, SECRET_NOTE_MATERIAL = 1, 2, 4, 5, 6, 7, 9, 10
local GOLD_NOTE_ICON = 3
local WEAPON, ORNAMENT = 1, 2
local ELEMENT_NAMES = { '火', '水', '木', '光', '闇' }

declare_master('item/item', {
    name = 'text', detail = 'text', item_type = { 'whole', min = ORB, max = 10 }, icon_type = { 'whole', values = { 1, 2 } },
    -- A secret note and its material show the note of their grade, every other item a picture of the item sheet.
    icon_id = { 'whole', min = 1, names = 'icon', as = function(id, item)
        local note = item.item_type == SECRET_NOTE or item.item_type == SECRET_NOTE_MATERIAL
        return (note and icons.NAMES.secret_note or icons.NAMES.item):format(id)
    end }, reference_number = { 'whole', min = 1 }, view_position = { 'whole', min = 1, optional = true },
    is_show = { 'flag', optional = true },
})
-- `extra` may put the item in a group of the inventory (`view_position`) or show it while none is owned (`is_show`).
local function item(id, name, item_type, icon_id, detail, extra)
    master_rows('item/item', { merge({
        id = id, name = name, detail = detail, item_type = item_type, icon_type = 1, icon_id = icon_id, reference_number = id,
    }, extra) })
end

for element, name in ipairs(ELEMENT_NAMES) do
    -- The inventory shows each element's orb and crystal together, under the orb's name.
    local group = { view_position = element, is_show = true }
    item(element, name .. 'のオーブ', ORB, element, name .. 'の力を宿したオーブ。キャラクターの成長に使う。', group)
    item(m.crystal(element).material_id, name .. 'の結晶', ORB, 5 + element, name .. 'の力が固まった結晶。進化に使う。', group)
end
item(m.LUCK_MEDAL, '幸運のメダル', MEDAL, 15, 'キャラクターの運を上げる。')
item(m.HERO_MEDAL, '英雄のメダル', MEDAL, 11, 'キャラクターの英雄ポイントを上げる。')
item(m.STAR_FRAGMENT, '星のかけら', EXCHANGE, icons.item('🌟'), '限界突破ポイントに変えられる。')
item(m.GOLDEN_KEY, '黄金の鍵', KEY, 13, '黄金の宝物庫を開く鍵。')
item(m.SECRET_NOTE, '英雄の秘伝書', SECRET_NOTE, GOLD_NOTE_ICON, 'いにしえの英雄の技が記された秘伝書。', { view_position = 1, is_show = true })
item(m.GACHA_TICKET, 'ガチャチケット', TICKET, 12, 'チケットガチャや星灯りガチャの1回に使える。', { is_show = true })
item(m.RANKING_POTION, '討伐戦スタミナ回復薬', VALUABLE, icons.item('🧪'), 'ランキングイベントのスタミナを1回復する。')
item(m.SEED_OF_POWER, '力の種', VALUABLE, icons.item('🌰'), '防衛レイドのボス戦で、攻撃力と魔力を上げて戦える。')
item(m.SEED_OF_DEFENCE, '守りの種', VALUABLE, icons.item('🛡'), '防衛レイドのボス戦で、受けるダメージを減らして戦える。')
item(m.MYSTERY_NUT, '不思議な木の実', VALUABLE, icons.item('🥥'), '防衛レイドのボス戦を、マナを満たした状態で始められる。')
item(m.DEFENCE_POTION, '防衛レイドスタミナ回復薬', VALUABLE, icons.item('⚗'), '防衛レイドのスタミナを1回復する。')
item(m.GUILD_CREST, '冒険者の紋章', VALUABLE, icons.item('🎖'), '冒険者ギルドに認められた者の証。')

-- Passive skills: each is a family of its own, raised with gold and the orb of one element.
local HP_UP, ATTACK_UP, MAGIC_UP, DEFENCE_UP = 1, 2, 3, 4
local ORNAMENT_PASSIVES = { HP_UP, ATTACK_UP, DEFENCE_UP }
local passives = {
    { name = 'HPアップ', effect_id = 1, effect_value = 60, up_effect_value = 20 },
    { name = '攻撃力アップ', effect_id = 3, effect_value = 15, up_effect_value = 5 },
    { name = '魔力アップ', effect_id = 5, effect_value = 15, up_effect_value = 5 },
    { name = '防御力アップ', effect_id = 37, effect_value = 10, up_effect_value = 4, is_precious = true },
}
declare_master('skill/passive_skill', {
    name = 'text', description = 'text', identity_id = { 'whole', min = 1 }, view_order = { 'whole', min = 1 },
    effect_id = { 'whole', ref = 'skill/ability_param' }, effect_value = 'whole', up_effect_value = { 'whole', min = 0, optional = true },
    resource_synthesis_count = { 'whole', min = 1 }, max_synthesis_count = { 'whole', min = 1 }, is_precious = { 'flag', optional = true },
})
declare_together('skill/passive_skill', { require('relations').unique { 'view_order', say = 'an equipment lists its passive skills by view_order' } })
-- What raising a passive skill costs, by its family (`identity_id`) and the rarity of what it is raised with.
declare_master('equipment/required_material', merge(m.FIELDS, {
    identity_id = { 'whole', min = 1 }, rare = { 'whole', min = 1, max = 5, optional = true },
}))
local prices = {}
for id, passive in ipairs(passives) do
    master_rows('skill/passive_skill', { merge(passive, {
        id = id, identity_id = id, view_order = id, description = (passive.name:gsub('アップ', 'が上がる。')),
        resource_synthesis_count = 1, max_synthesis_count = 10,
    }) })
    table.insert(prices, merge(m.gold(200), { identity_id = id }))
    for rare = 1, 5 do table.insert(prices, merge(m.orb(id, rare), { identity_id = id, rare = rare })) end
end
master_rows('equipment/required_material', m.numbered(prices))

-- A passive counts in battle only if its effect has a row here; the skills' own content may have added it.
at_end(function()
    local known = {}
    for _, row in ipairs(master_table('skill/ability_param')) do known[row.id] = true end
    master_rows('skill/ability_param', map(passives, function(passive)
        return not known[passive.effect_id] and { id = passive.effect_id } or nil
    end))
end)

local JOB = { 'whole', min = 1, max = #cast.weapon_kinds }
declare_master('equipment/equipment', {
    name = 'text', detail = 'text', equipment_type = { 'whole', values = { WEAPON, ORNAMENT } }, job_type_id = merge(JOB, { optional = true }),
    rare = { 'whole', min = 1, max = 5 }, model_id = { 'text', optional = true },
    icon_id = { 'text', names = 'icon', as = icons.NAMES.equipment }, book_id = { 'whole', min = 1 },
    profile_scale_3d = { 'whole', min = 1 }, base_gold = { 'whole', min = 0, optional = true },
    atk = { 'whole', min = 0, optional = true }, magic = { 'whole', min = 0, optional = true }, hp = { 'whole', min = 0, optional = true },
    defence = { 'whole', min = 0, optional = true },
    status_ailment_id = { 'whole', min = 1, optional = true }, status_ailment_value = { 'whole', min = 0, optional = true },
})
declare_master('equipment/equipment_abstract_info', {
    equipment_id = { 'whole', ref = 'equipment/equipment' }, passive_skill_id = { 'whole', ref = 'skill/passive_skill' },
})
local function equipment(row, passive_id)
    master_rows('equipment/equipment', { merge({ book_id = row.id, profile_scale_3d = 100, icon_id = row.model_id }, row) })
    if passive_id then
        master_rows('equipment/equipment_abstract_info', { { id = row.id, equipment_id = row.id, passive_skill_id = passive_id } })
    end
end

local GRADES = {
    { rare = 2, power = 40, base_gold = 100 },
    { rare = 3, power = 130, base_gold = 500 },
    { rare = 4, power = 280, base_gold = 2000 },
}
-- What each weapon's page says of it, by kind and then by grade; the princess bears the fencer's swords.
local WEAPON_DETAILS = {
    swd = { '旅立つ者が最初に手にする、まっすぐな片手剣。', '蒼い銀で鍛えられた、刃こぼれ知らずの剣。', '夜明けの光を宿すという、伝説の聖剣。' },
    lnc = { '騎士見習いが稽古に使う、柄の長い槍。', '蒼い銀の穂先が、盾ごと敵を貫く。', '夜明けの光をまとい、闇を突き破る聖なる槍。' },
    axe = { '森で使い込まれた、重くて頑丈な斧。', '蒼い銀で鍛えた、戦のための大きな斧。', 'ひと振りで大地を割るという、夜明けの大斧。' },
    wnd = { '樫の木を削った素朴な杖。魔力をよく通す。', '先端の蒼い宝玉が、魔力を澄ませる杖。', '星の声を聞く賢者が使ったという杖。' },
    mce = { '巡礼の僧が身を守るために携える、小ぶりのメイス。', '蒼い銀の頭に、祈りの言葉が刻まれたメイス。', '天の輪を戴き、癒やしの力を宿すメイス。' },
    bow = { '森の狩人が愛用する、軽くて引きやすい弓。', '蒼い銀で補強された、遠くまで届く弓。', '夜明けの光を矢に乗せて放つ、伝説の弓。' },
    knf = { '懐に忍ばせておける、小さな短剣。', '蒼い銀の刃に、毒を塗った短剣。', '夜明けの光を宿す秘刃。強い毒が塗られている。' },
}
local IS_CASTER = { [4] = true, [5] = true }
-- The thief's finer knives are smeared with poison: the ailment and its amount by grade, which a flick's blow carries.
local POISON = 4
local WEAPON_AILMENTS = { [7] = { id = POISON, by_grade = { 0, 15, 25 } } }
local function ailment_of(job, grade)
    local ailment = WEAPON_AILMENTS[job]
    if not ailment or ailment.by_grade[grade] == 0 then return {} end
    return { status_ailment_id = ailment.id, status_ailment_value = ailment.by_grade[grade] }
end

for job, kind in ipairs(cast.weapon_kinds) do
    local basic = cast.by_id[kind .. '9999']
    equipment { id = job, name = basic.name, detail = '何も装備していないときの武器。', equipment_type = WEAPON, job_type_id = job, rare = 1, model_id = basic.id }
    for grade, figures in ipairs(GRADES) do
        local weapon = cast.by_id[('%s%04d'):format(kind, grade)]
        equipment(merge({
            id = m.weapon_id(job, grade), name = weapon.name, detail = WEAPON_DETAILS[kind][grade], model_id = weapon.id,
            equipment_type = WEAPON, job_type_id = job, rare = figures.rare, base_gold = figures.base_gold,
            atk = IS_CASTER[job] and figures.power // 2 or figures.power, magic = IS_CASTER[job] and figures.power or 0,
        }, ailment_of(job, grade)), IS_CASTER[job] and MAGIC_UP or ATTACK_UP)
    end
end

for number, ornament in ipairs {
    { name = 'いのちのお守り', detail = '持ち主の身を案じて編まれたお守り。', hp = 120, rare = 2, base_gold = 100 },
    { name = 'ちからのお守り', detail = '身につけると力がわいてくる。', atk = 40, magic = 40, rare = 3, base_gold = 500 },
    { name = '星のお守り', detail = '星の光が災いを遠ざける。', hp = 200, defence = 60, rare = 4, base_gold = 2000 },
} do
    local row = { id = m.ornament_id(number), equipment_type = ORNAMENT, icon_id = ('acc%04d'):format(number) }
    equipment(merge(ornament, row), ORNAMENT_PASSIVES[number])
end

-- A product of the pretend store: its price in the store's money, and the sapphires that it brings.
declare_master('shop/product', {
    platform = 'text', product_id = 'text', price = { 'whole', min = 0 }, name = 'text', description = 'text',
    additional_paid_coin = { 'whole', min = 0 }, additional_free_coin = { 'whole', min = 0 },
})
-- What the pretend store sells.
master_rows('shop/product', map({ { 10, 0, 120 }, { 40, 5, 480 }, { 100, 20, 1200 }, { 400, 120, 4800 } }, function(offer, id)
    local paid, free, price = table.unpack(offer)
    return {
        id = id, platform = 'android', product_id = 'sapphire_' .. paid, price = price,
        name = ('サファイア%d個'):format(paid + free), description = ('サファイア%d個のセット'):format(paid + free),
        additional_paid_coin = paid, additional_free_coin = free,
    }
end))
