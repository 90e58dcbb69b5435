-- The cast's tables. A character's id and identity are its number in the cast; its evolved form is 100 more.
local cast = require('art.cast')
local icons = require('ui.icons')
local m = require('materials')

local EVOLVED = 100
local LEVEL_CAPS = { 50, 99 }
local HIGHEST_RANK = 99
local WOMAN, MAN = 1, 2
local HUMAN, ELF, DWARF = 1, 2, 3

-- Each statistic is its value at level 1; every level adds a twenty-fifth of that.
local jobs = {
    { name = '剣士', hp = 1000, atk = 300, defence = 100, magic = 200 },
    { name = '騎士', hp = 1200, atk = 270, defence = 140, magic = 160 },
    { name = 'ウォリアー', hp = 1150, atk = 350, defence = 90, magic = 130 },
    { name = '魔法使い', hp = 820, atk = 230, defence = 75, magic = 360 },
    { name = '僧侶', hp = 980, atk = 250, defence = 105, magic = 300 },
    { name = 'アーチャー', hp = 880, atk = 300, defence = 85, magic = 220 },
    { name = '盗賊', hp = 900, atk = 290, defence = 80, magic = 210 },
    { name = '王女', hp = 1050, atk = 310, defence = 110, magic = 280 },
}
local GROWTH_PER_LEVEL = 1 / 25

-- How a character idles in its party and on the maps: a man's, a big one's or a woman's way.
local NORMAL_M, HOT_M, COOL_M, HANDSOME_M, YOUNG_M, RESTLESS_M = 11, 12, 13, 14, 15, 16
local POWER_D = 22
local NORMAL_F, ENNUI_F, SEXY_F, LIVELY_F, CHILD_F = 31, 32, 33, 34, 35

-- The pose a character may strike on winning instead of its job's: a man's, a small one's or one of two women's.
local MALE_POSE, SMALL_POSE, FEMALE_POSE, COOL_FEMALE_POSE = 1, 2, 3, 4
local win_pose_of = {
    [NORMAL_M] = MALE_POSE, [HOT_M] = MALE_POSE, [COOL_M] = MALE_POSE, [HANDSOME_M] = MALE_POSE, [YOUNG_M] = MALE_POSE,
    [RESTLESS_M] = MALE_POSE, [POWER_D] = SMALL_POSE, [CHILD_F] = SMALL_POSE, [NORMAL_F] = FEMALE_POSE,
    [LIVELY_F] = FEMALE_POSE, [ENNUI_F] = COOL_FEMALE_POSE, [SEXY_F] = COOL_FEMALE_POSE,
}

-- In the order of the cast: Latin name, race, title, evolved title, profile, party personality.
local people = {
    { 'Alto', HUMAN, '駆け出しの剣士', '暁の剣士', '消えた星の灯を追って村を飛び出した少年。', YOUNG_M },
    { 'Celica', HUMAN, '流水の剣士', '蒼天の剣姫', '冷静な剣さばきで知られる港町の剣士。', NORMAL_F },
    { 'Gareth', HUMAN, '実直な騎士', '不落の守護騎士', '仲間の前に立つことを誇りとする騎士。', COOL_M },
    { 'Lione', ELF, '白銀の騎士', '聖光の騎士', '星の神殿を守ってきた騎士団の生き残り。', SEXY_F },
    { 'Dorga', DWARF, '森の木こり', '大樹の豪傑', 'どんな大木も一振りで倒す陽気な戦士。', POWER_D },
    { 'Hilda', DWARF, '鍛冶場の娘', '烈火の戦姫', '自分で鍛えた斧を試すために旅をしている。', LIVELY_F },
    { 'Myrte', HUMAN, '見習い魔法使い', '紅蓮の魔導士', '火の魔法だけは誰にも負けない見習い。', CHILD_F },
    { 'Nox', ELF, '夜の学者', '宵闇の賢者', '星が消えた理由を調べている物静かな学者。', NORMAL_M },
    { 'Sophie', HUMAN, '巡礼の少女', '慈愛の聖女', '傷ついた人を放っておけない巡礼者。', NORMAL_F },
    { 'Tenma', HUMAN, '山寺の修行僧', '翠風の大師', '山奥で心と技を磨いてきた修行僧。', HOT_M },
    { 'Finn', ELF, '森の狩人', '疾風の射手', '風を読み、遠くの木の実も射抜く狩人。', RESTLESS_M },
    { 'Luca', HUMAN, '砂漠の案内人', '氷雨の射手', 'オアシスを渡り歩く腕利きの案内人。', ENNUI_F },
    { 'Chloe', HUMAN, '路地裏の盗賊', '月影の怪盗', 'お宝の匂いには誰よりも敏感。', SEXY_F },
    { 'Jin', HUMAN, '風来の義賊', '閃光の義賊', '悪党からしか盗まないのが信条。', HANDSOME_M },
    { 'Estelle', ELF, '星の王女', '星冠の女王', '星の灯を司る王家の末娘。', NORMAL_F },
    -- The hard course's knights.
    { 'Bram', HUMAN, '歴戦の老騎士', '鉄壁の騎士団長', '若い騎士たちに盾の心得を説く古強者。', COOL_M },
    -- The hard course's fencers.
    { 'Rin', HUMAN, '東方の剣客', '天覧の剣聖', '遠い国から剣の道を極めに来た若武者。', NORMAL_F },
    { 'Kai', ELF, '森の剣舞士', '翠嵐の剣舞士', '風のように舞いながら斬る森の剣士。', YOUNG_M },
    { 'Mira', HUMAN, '魔法剣の使い手', '星刃の魔剣士', '魔法と剣をひとつにする研究を続けている。', LIVELY_F },
    { 'Sora', HUMAN, '空の剣士', '蒼穹の剣豪', '飛空艇で空を渡る傭兵の剣士。', HANDSOME_M },
    { 'Yuna', ELF, '月下の剣姫', '月華の剣姫', '月の光の下でだけ剣をとる物静かな剣士。', ENNUI_F },
    -- The hard course's warrior.
    { 'Grom', DWARF, '山の用心棒', '不動の大戦士', '大斧ひとつで山道の隊商を守ってきた男。', POWER_D },
    -- The hard course's magicians.
    { 'Petra', HUMAN, '雪国の魔法使い', '氷華の大魔導士', '吹雪の中で育ち、水と氷の魔法を自在に操る。', NORMAL_F },
    { 'Vio', ELF, '森の呪術師', '翠玉の大賢者', '古い森の魔法を集めて歩く気まぐれな術師。', RESTLESS_M },
    -- The hard course's monk.
    { 'Marta', HUMAN, '雪原の修道女', '白光の大司教', '凍える村々を回って傷を癒してきた修道女。', LIVELY_F },
    -- The archers of the gacha.
    { 'Nell', ELF, '霧の森の射手', '翠霧の弓聖', '霧の中でも獲物を外さない森の番人。', LIVELY_F },
    { 'Rou', HUMAN, '火山の弓兵', '紅蓮の弓将', '火山のふもとの砦を守る弓兵隊の隊長。', HOT_M },
    { 'Sena', HUMAN, '星見の射手', '天光の射手', '星の位置から矢の行く先を読む占い師。', NORMAL_F },
    { 'Van', HUMAN, '夜霧の狙撃手', '宵闇の魔弓', '闇夜に紛れて遠くの的を射抜く寡黙な狙撃手。', COOL_M },
    { 'Mio', ELF, '湖畔の弓姫', '蒼波の弓姫', '湖に映る月を射抜いたという伝説をもつ弓の名手。', CHILD_F },
    -- The thieves of the gacha.
    { 'Loki', HUMAN, '港町のすり', '紅蓮の怪盗', '狙った獲物の力まで盗み取る腕利きの盗賊。', RESTLESS_M },
    { 'Nadia', ELF, '森の毒使い', '翠毒の女王', '森の毒草に通じ、爪に毒を仕込んで戦う。', SEXY_F },
    -- The monk of the gacha.
    { 'Ilse', HUMAN, '旅の拳法僧', '紅蓮の聖拳', '拳と祈りで村々を守り歩く陽気な修行僧。', LIVELY_F },
    -- The third thief of the gacha.
    { 'Garan', HUMAN, '港の花火師', '蒼炎の爆破師', '花火作りの腕で爆弾と罠をこしらえる盗賊。', YOUNG_M },
    -- The warriors of the gacha.
    { 'Zara', HUMAN, '砂漠の傭兵', '紅蓮の戦鬼', '自分の痛みさえ力に変えて戦う女傭兵。', LIVELY_F },
    { 'Baldo', DWARF, '鉱山の親方', '金剛の闘将', '炎をまとって坑道を駆け抜ける鉱夫たちの親方。', POWER_D },
    { 'Elsa', HUMAN, '氷湖の戦乙女', '蒼氷の戦女神', '仲間と息を合わせて敵陣を十字に斬り裂く北国の戦士。', NORMAL_F },
    -- The fourth thief of the gacha.
    { 'Mika', ELF, '夜市の仕掛け師', '宵闇の爆弾魔', 'どんな鍵も爆弾も仕掛けてみせる夜市の名物娘。', LIVELY_F },
    -- The second monk of the gacha.
    { 'Sylas', ELF, '花園の癒し手', '翠光の聖者', '森の花園で傷ついた旅人を癒し、祝福を授ける穏やかな僧。', HANDSOME_M },
    -- The knights of the gacha.
    { 'Ursula', HUMAN, '黒槍の騎士', '冥月の槍姫', '槍を回して敵を寄せつけず、陣を敷いて仲間を守る騎士。', NORMAL_F },
    { 'Leon', ELF, '若葉の騎士', '翠嵐の聖騎士', '森の砦を守りながら、槍の突進を磨いてきた若い騎士。', YOUNG_M },
    { 'Freya', HUMAN, '氷原の騎士', '蒼氷の槍聖', '氷の槍を雨のように降らせる、北の城塞の若き騎士。', NORMAL_F },
    { 'Gaius', HUMAN, '薔薇の盾の騎士', '光輪の守護聖', '薔薇の盾で仲間を守り、光の陣で軍を率いる老練の騎士。', COOL_M },
    -- The third monk of the gacha, a cook of a temple kitchen.
    { 'Benno', DWARF, '寺院の料理番', '黄金の大料理長', '祈りと料理で仲間を支える、寺院の台所の主。', POWER_D },
    -- The fourth monk of the gacha, a judge of a mountain shrine.
    { 'Ayla', ELF, '山の社の審判者', '天秤の大神官', '山の社で罪と罰をはかってきた、厳しくも優しい巫女。', NORMAL_F },
    -- The magicians of the gacha who bring the ice, gravity, poison and vine spells.
    { 'Frida', HUMAN, '氷室の魔女', '白銀の氷帝', '凍った湖のほとりで氷の魔法を磨く、口数の少ない魔女。', NORMAL_F },
    { 'Orin', HUMAN, '星見の塔の魔導士', '深淵の大魔導', '星の重さを量る研究の果てに、重力を操る術を得た魔導士。', COOL_M },
    { 'Hazel', ELF, '薬草園の魔女', '翠毒の大魔女', '薬草と毒草を育て、つたと霧の魔法で戦う森の魔女。', LIVELY_F },
    -- The magicians of the gacha who bear the storms, the water and the wood.
    { 'Laika', HUMAN, '嵐の見習い', '雷光の大魔導士', '雷雲を追いかけて空を旅する、好奇心の強い魔法使い。', LIVELY_F },
    { 'Maris', HUMAN, '港の水術師', '蒼潮の大魔導士', '荒れた海を魔法で鎮めてきた港町の水術師。', COOL_M },
    { 'Flora', ELF, '森の庭師', '翠花の大魔導士', '森の庭に実る魔力の木を育てる、のんびりした魔法使い。', NORMAL_F },
    -- The fifth thief of the gacha.
    { 'Lulu', HUMAN, '見世物小屋の曲芸師', '星影の奇術師', '転がる目玉と猫のバンパーで客を沸かせる旅芸人。', CHILD_F },
    -- The fencers of the gacha who bring the thrusts, the dives and the roses.
    { 'Wolf', HUMAN, '炎の騎行者', '紅蓮の翔剣士', '炎の翼で跳び上がり、敵の頭上から斬り込む若き剣士。', HOT_M },
    { 'Rosa', ELF, '薔薇園の剣姫', '翠薔薇の剣聖', '斬った敵に薔薇の印を残して舞う、薔薇園育ちの剣士。', SEXY_F },
    -- The sixth thief of the gacha.
    { 'Yoru', HUMAN, '夜市の踊り子', '月下の舞踏王', '舞いながら仲間を奮い立たせる夜市の踊り子。', HANDSOME_M },
    -- The warrior of the collaboration, number 177.
    { 'Varkeld', HUMAN, '流浪の大剣士', '黒嵐の覇剣士', '異国から流れ着いた寡黙な剣士。勝利のたびに見せる構えは誰にもまねできない。', COOL_M },
}

-- Those whose upbringing steels them against an ailment fill its gauge more slowly: the forge's and the volcano's
-- children against burns, the snow country's against freezing, the poisoners against poison and the unmoving warriors
-- against stuns. They keep off this share of what the ailment would add, in hundredths, as an enemy's resistance does.
local TOLERANCE = 30
local tolerances = {
    Hilda = 'burn', Rou = 'burn', Baldo = 'burn', Petra = 'frozen', Marta = 'frozen', Elsa = 'frozen', Freya = 'frozen',
    Frida = 'frozen', Nadia = 'poison', Hazel = 'poison', Bram = 'faint', Grom = 'faint',
}
-- A name that no one of `people` bears would steel no one, without a word.
for name in pairs(tolerances) do
    local known = false
    for _, person in ipairs(people) do known = known or person[1] == name end
    if not known then fail(("tolerances names %s, which is the Latin name of no one in people"):format(name)) end
end

local function form(place, hero, stage)
    local number = hero.number
    local voice = hero.female and 'vo_female_win' or 'vo_male_win'
    -- What a hero says on being handed a thing from its growth board.
    local present_voice = hero.female and 'vo_female_eager' or 'vo_male_eager'
    local row = {
        id = number + EVOLVED * stage, identity_id = number, book_id = number + EVOLVED * stage,
        evolved_count = stage, evolve_character_id = stage == 0 and number + EVOLVED or 0, level_category = stage + 1,
        model_id = hero.id, rare = (hero.job == 8 and 4 or 3) + stage, sub_name = people[place][3 + stage],
        job_name = jobs[hero.job].name, default_weapon_id = hero.job, faint = 10, fortune_war = 10,
        voice_lvup_id = voice, voice_evolve_id = voice, voice_growth_id = voice, voice_gacha_id = voice, voice_greeting_id = voice,
        voice_present_id = present_voice,
    }
    local tolerance = tolerances[people[place][1]]
    if tolerance then row[tolerance .. '_tolerance'] = TOLERANCE end
    return row
end

local JOB = { 'whole', min = 1, max = #cast.weapon_kinds }
local SCALE = { 'whole', min = 1 }
declare_master('character/character_identity', {
    name = 'text', english_name = 'text', detail = 'text', job_type_id = JOB, race_id = { 'whole', values = { HUMAN, ELF, DWARF } },
    element_id = { 'whole', min = 1, max = 5 }, gender = { 'whole', values = { WOMAN, MAN } },
    party_personality = { 'whole', values = { NORMAL_M, HOT_M, COOL_M, HANDSOME_M, YOUNG_M, RESTLESS_M, POWER_D, NORMAL_F, ENNUI_F, SEXY_F, LIVELY_F, CHILD_F } },
    battle_personality = { 'whole', values = { MALE_POSE, SMALL_POSE, FEMALE_POSE, COOL_FEMALE_POSE } }, dominant_arm = { 'whole', min = 0, max = 2 },
    brave_image_id = { 'text', names = 'icon', as = icons.NAMES.face }, gacha_comment = 'text', evolve_comment = 'text',
    cutin_scale = SCALE, brave_cutin_scale = SCALE, profile_scale = SCALE, profile_scale_3d = SCALE, brave_image_scale = SCALE,
})
local SHARE = { 'whole', min = 0, max = 100, optional = true }
declare_master('character/character', {
    identity_id = { 'whole', ref = 'character/character_identity' }, book_id = { 'whole', min = 1 }, evolved_count = { 'whole', min = 0 },
    evolve_character_id = { 'whole', ref = 'character/character', none = 0 },
    level_category = { 'whole', ref = 'character/level', key = 'level_category' }, model_id = 'text', rare = { 'whole', min = 1, max = 5 },
    sub_name = 'text', job_name = 'text', default_weapon_id = { 'whole', ref = 'equipment/equipment' },
    faint = { 'whole', min = 0 }, fortune_war = { 'whole', min = 0 },
    voice_lvup_id = 'text', voice_evolve_id = 'text', voice_growth_id = 'text', voice_gacha_id = 'text', voice_greeting_id = 'text',
    voice_present_id = 'text', burn_tolerance = SHARE, frozen_tolerance = SHARE, poison_tolerance = SHARE, faint_tolerance = SHARE,
})
declare_master('character/evolve_required_material', merge(m.FIELDS, { character_id = { 'whole', ref = 'character/character' } }))
declare_master('character/level', { level_category = { 'whole', min = 1 }, level = { 'whole', min = 1 }, total_exp = { 'whole', min = 0 } })
declare_master('player/rank', { rank = { 'whole', min = 1 }, total_exp = { 'whole', min = 0 } })
-- Every level from 1, and every rank, has its row of experience.
local together = require('relations')
declare_together('character/level', { together.tile { 'level', 'level', per = 'level_category', from = 1, say = 'a level without its row has no experience to reach' } })
declare_together('player/rank', { together.tile { 'rank', 'rank', from = 1, say = 'a rank without its row has no experience to reach' } })

-- Every hero of the cast has its row of `people`, in the cast's order, told at the hero's line when it is missing.
for place, hero in ipairs(cast.heroes) do
    if not people[place] then
        fail_at(hero.place, ("hero %d (%s) has no row in people of content/master/characters.lua, which has %d rows for the cast's %d "
            .. "heroes: a hero's row is { Latin name, race, title, evolved title, profile, party personality }, at the hero's own place "
            .. "in the cast's order (a hero added above another takes the other's row)"):format(hero.number, hero.name, #people, #cast.heroes))
    end
end
if #people > #cast.heroes then
    fail(('people has %d rows, but the cast has %d heroes: each row stands for the hero at its place in the cast'):format(#people, #cast.heroes))
end

-- An evolved form's id must not be another character's first one.
for _, hero in ipairs(cast.heroes) do
    assert(not cast.by_number[hero.number + EVOLVED], ('the evolved form of hero %d takes the id of hero %d'):format(hero.number, hero.number + EVOLVED))
end

for place, hero in ipairs(cast.heroes) do
    local number = hero.number
    local english_name, race, _, _, detail, party_personality = table.unpack(people[place])
    master_rows('character/character_identity', { {
        id = number, name = hero.name, english_name = english_name, detail = detail, job_type_id = hero.job, race_id = race,
        element_id = hero.element, gender = hero.female and WOMAN or MAN, party_personality = party_personality,
        battle_personality = win_pose_of[party_personality],
        dominant_arm = 1, brave_image_id = hero.id .. 'b',
        gacha_comment = hero.name .. '、ただいま参上！', evolve_comment = '新しい力がわいてくる！',
        cutin_scale = 1000, brave_cutin_scale = 1000, profile_scale = 100, profile_scale_3d = 60, brave_image_scale = 100,
    } })
    master_rows('character/character', { form(place, hero, 0), form(place, hero, 1) })
    master_rows('character/evolve_required_material', m.numbered({
        merge(m.gold(5000), { character_id = number }), merge(m.crystal(hero.element, 5), { character_id = number }),
    }, number * 10))
end

local function level_exp(level) return 20 * (level - 1) * (level + 3) end
for curve, cap in ipairs(LEVEL_CAPS) do
    local rows = {}
    for level = 1, cap do rows[level] = { id = curve * 1000 + level, level_category = curve, level = level, total_exp = level_exp(level) } end
    master_rows('character/level', rows)
end

local ranks = {}
for rank = 1, HIGHEST_RANK do ranks[rank] = { id = rank, rank = rank, total_exp = 10 * (rank - 1) * (rank + 4) } end
master_rows('player/rank', ranks)

-- A job's skills are numbered from a thousand times the job. Its two characters share them out, from opposite ends.
local SKILL_SLOTS = 4
-- A job with more skills than its two characters' slots leaves some in the middle; a character may bring one of them as
-- its own (or several), each into a free slot, or else in place of one from its share (its last, unless another is
-- named).
-- Each entry keeps its line, so that a skill that it names wrongly is told there.
local function signature(entry) return merge(entry, { place = author_place(2) }) end
local signature_skills = {
    [2] = signature { skill = 1018 }, -- Celica: Reverse Slash
    [6] = signature { skill = 3014, instead_of = 3017 }, -- Hilda: Full Metal Impact's spinning guard for her plain sweep
    [7] = signature { skills = { 4034, 4036 } }, -- Myrte: the echo song, to sing her fire again, and Maryoku Kakusei
    [8] = signature { skills = { 4027, 4037 } }, -- Nox: Bubble Ball and Mana Break
}
-- The skills that a job's first two characters share out, their signature skills among them. Every skill of a job
-- stands here, in its later list or in its newer one, so that a new skill that none names is told where it is
-- declared, rather than joining this share and pushing out one that a character holds.
local first_skills = {
    [1] = { 1000, 1002, 1003, 1006, 1018, 1026, 1027, 1028 },
    [2] = { 2002, 2004, 2007, 2013, 2014, 2015, 2022 },
    [3] = { 3001, 3002, 3011, 3012, 3014, 3015, 3017, 3019, 3021 },
    [4] = { 4000, 4011 },
    [5] = { 5000, 5003, 5004 },
    [6] = { 6019 },
    [7] = { 7010, 7012, 7013 },
}
-- A job's third character and those after it take what its first two leave in the middle, in order, and the skills that
-- came with them, which the first two leave alone so that the parties that the story starts with keep their ways.
local later_skills = {
    [1] = {
        1001, 1004, 1005, 1010, 1011, 1012, 1013, 1016, 1021, 1023, 1024, 1031, 1032, 1033, 1017, 1022, 1007, 1014, 1020, 1030, 1008, 1015, 1029,
        1009, 1019, 1025,
    },
    [2] = { 2008, 2009, 2010, 2019 },
    [3] = { 3000, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3013, 3016, 3018, 3020, 3017 },
    [4] = {
        4001, 4006, 4007, 4009, 4010, 4014, 4018, 4022, 4027, 4034, 4036, 4037,
        4002, 4003, 4004, 4005, 4008, 4012, 4013, 4019, 4021, 4024, 4031,
        4015, 4016, 4020, 4023, 4025, 4026, 4028, 4029, 4030, 4032, 4033, 4035,
        4017,
    },
    [5] = { 5001, 5002, 5005, 5007, 5014, 5016, 5017, 5019, 5020, 5022, 5006, 5008, 5010, 5011, 5012, 5018, 5009, 5015, 5013, 5021 },
    [7] = { 7000, 7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009, 7014, 7015, 7011, 7016, 7017, 7018, 7019, 7020, 7021, 7022, 7023, 7024 },
    [6] = { 6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009, 6010, 6011, 6012, 6013, 6014, 6015, 6016, 6017, 6018 },
}
-- Skills that came to a job after its later characters had joined: those characters keep what they hold, and these go
-- to the characters who join after them, in order.
local newer_skills = {
    [2] = { 2000, 2001, 2003, 2005, 2006, 2011, 2012, 2016, 2017, 2018, 2020, 2021, 2023 },
}
-- A job with no skills of its own lends its characters these, by the ids of their skills. The princess strikes with
-- the fencers' blows and sword, so she bears their light blade; as the royal she calls her allies to her side with the
-- knights' command and blesses one of them as the monks do.
local borrowed_skills = {
    [8] = { 1033, 2007, 5014 }, -- Magic Blade, Daigourei and Shukufuku
}
-- Abilities that a character holds from the start, by the cast's numbers; the growth tables define them.
local ROYAL_PRESENCE = 4
local born_abilities = {
    [15] = { ROYAL_PRESENCE }, -- Estelle, whose presence lifts her allies in a shared battle
}

local function is_listed(lists, job, id)
    for _, listed in ipairs(lists[job] or {}) do if id // 10 == listed then return true end end
    return false
end
-- Skills that a job's later list holds in their place among the rest, and yet stand in its first two characters'
-- share too: Hilda's share trades its skill for her own, and the later characters take it in its turn.
local shared_and_later = {
    [3] = { 3017 },
}
local function is_later(job, id)
    if is_listed(shared_and_later, job, id) then return false end
    return is_listed(later_skills, job, id) or is_listed(newer_skills, job, id)
end

-- Where a skill stands among those that a job's later characters take: its later list, then its newer one, each in
-- its own order, so that a skill added at the end of either goes after those that characters already hold. A skill
-- that neither lists has no place, and handing it out would move it (and those after it) as the tables change.
local function later_place(job, id)
    local later = later_skills[job] or {}
    for place, listed in ipairs(later) do if id // 10 == listed then return place end end
    for place, listed in ipairs(newer_skills[job] or {}) do if id // 10 == listed then return #later + place end end
    error(("skill %d of job %d is left to the job's later characters, but neither later_skills[%d] nor newer_skills[%d] "
        .. "lists it (a skill that neither names joins the first two characters' share and pushes one of theirs out): "
        .. 'a new skill goes at the end of later_skills[%d] or newer_skills[%d]'):format(id // 10, job, job, job, job, job), 0)
end

local function job_rank(number, job)
    local rank = 0
    for index = 1, number do if cast.heroes[index].job == job then rank = rank + 1 end end
    return rank
end

local function shared_out(number, job, ids)
    local sorted = table.move(ids, 1, #ids, 1, {})
    table.sort(sorted, function(a, b) return (number % 2 == 1 and a < b) or (number % 2 == 0 and a > b) end)
    return table.move(sorted, 1, math.min(#sorted, SKILL_SLOTS), 1, {})
end

local function level_one_of(models)
    local ids = {}
    for _, model in ipairs(models) do
        for _, skill in ipairs(master_table('skill/active_skill')) do
            if skill.model_id == model and (skill.level or 1) == 1 then ids[#ids + 1] = skill.id end
        end
    end
    return ids
end

-- How many skills a later character takes: its slots, less those from the one that its growth board teaches into
-- onwards (content/master/growth.lua), so that a skill added to its job's list passes such a character by.
local SPHERE_SKILL = 7
local function free_slots(number)
    local identity = cast.heroes[number].number
    for _, effect in ipairs(master_table('character/sphere_effect')) do
        if effect.effect_type == SPHERE_SKILL and effect.master_sphere_id // 1000 == identity then
            return math.min(SKILL_SLOTS, effect.position - 1)
        end
    end
    return SKILL_SLOTS
end

local function starting_skills(number, job)
    if borrowed_skills[job] then return level_one_of(borrowed_skills[job]) end
    local ids = map(master_table('skill/active_skill'), function(skill)
        return skill.model_id // 1000 == job and (skill.level or 1) == 1 and skill.id or nil
    end)
    local rank = job_rank(number, job)
    if rank > 2 then
        local taken = {}
        for index, hero in ipairs(cast.heroes) do
            local other = hero.job == job and job_rank(index, job)
            if other and other < rank then
                for _, id in ipairs(starting_skills(index, job)) do taken[id] = true end
            end
        end
        local left = map(ids, function(id) return not taken[id] and id or nil end)
        local place = {}
        for _, id in ipairs(left) do place[id] = later_place(job, id) end
        table.sort(left, function(a, b) return place[a] < place[b] end)
        if #left > 0 then return table.move(left, 1, math.min(#left, free_slots(number)), 1, {}) end
    end
    local chosen = shared_out(number, job, map(ids, function(id) return not is_later(job, id) and id or nil end))
    local signature = signature_skills[cast.heroes[number].number]
    if not signature or #chosen == 0 then return chosen end
    for _, skill in ipairs(signature.skills or { signature.skill }) do
        local own, slot, held = skill * 10 + 1, math.min(#chosen + 1, SKILL_SLOTS), false
        for index, id in ipairs(chosen) do
            held = held or id == own
            if signature.instead_of and id // 10 == signature.instead_of then slot = index end
        end
        if not held then chosen[slot] = own end
    end
    return chosen
end

-- A signature skill must be a skill of its character's job, and so must the one that it stands in for; and only a
-- job's first two characters bring one, since the later ones take what the job's later lists hand them.
local function check_signatures()
    local of_job = {}
    for _, skill in ipairs(master_table('skill/active_skill')) do
        if (skill.level or 1) == 1 then of_job[skill.model_id] = skill.model_id // 1000 end
    end
    for number, entry in pairs(signature_skills) do
        local hero = cast.by_number[number]
        if not hero then
            fail_at(entry.place, ('signature_skills[%d] names no hero of the cast: its key must be the number of a hero (art/cast.lua)'):format(number))
        end
        local place = 0
        for index, other in ipairs(cast.heroes) do
            if other == hero then place = index end
        end
        local rank = job_rank(place, hero.job)
        if borrowed_skills[hero.job] or rank > 2 then
            fail_at(entry.place, ("character %d's signature skill (signature_skills) is given to %s, who takes no signature skill: "
                .. 'only the first two characters of a job with skills of its own bring one; a later character takes later_skills[%d] '
                .. 'and newer_skills[%d] in order'):format(number, borrowed_skills[hero.job] and ('a character of job %d, which borrows its skills'):format(hero.job)
                or ('the %s character of job %d'):format(rank == 3 and 'third' or rank .. 'th', hero.job), hero.job, hero.job))
        end
    end
    for _, hero in ipairs(cast.heroes) do
        local entry = signature_skills[hero.number]
        for _, skill in ipairs(entry and concat(entry.skills or { entry.skill }, { entry.instead_of }) or {}) do
            if of_job[skill] ~= hero.job then
                fail_at(entry.place, ('character %d\'s signature skill %d (signature_skills, server/characters.json) is no '
                    .. 'skill of its job %d in skill/active_skill'):format(hero.number, skill, hero.job))
            end
        end
    end
end

-- Every skill of a job with skills of its own is listed once among the job's first, later or newer skills.
local function check_skills_are_listed()
    local jobs_with_skills = {}
    for _, hero in ipairs(cast.heroes) do jobs_with_skills[hero.job] = not borrowed_skills[hero.job] end
    for _, skill in ipairs(master_table('skill/active_skill')) do
        local job = skill.model_id // 1000
        if (skill.level or 1) == 1 and jobs_with_skills[job] and not is_listed(first_skills, job, skill.id) and not is_later(job, skill.id) then
            fail_at(row_place(skill), ('skill %d (skill/active_skill) is in none of job %d\'s lists in content/master/characters.lua '
                .. '(first_skills, later_skills, newer_skills), and would push a skill out of a character\'s hands: a new '
                .. 'skill goes at the end of later_skills[%d] or newer_skills[%d]'):format(skill.model_id, job, job, job))
        end
    end
end

local GROWTH = { 'record', fields = { base = { 'whole', min = 0 }, per_level = { 'number', min = 0 } } }
declare_server('characters', {
    identity_id = { 'whole', ref = 'character/character_identity' }, skill_ids = { 'list', of = { 'whole', ref = 'skill/active_skill' } },
    ability_ids = { 'list', of = { 'whole', ref = 'skill/ability' }, optional = true },
    hp = GROWTH, atk = GROWTH, defence = GROWTH, magic = GROWTH,
}, 'identity_id')
at_end(function()
    check_signatures()
    check_skills_are_listed()
    server_rows('characters', map(cast.heroes, function(hero, place)
        local row = { identity_id = hero.number, skill_ids = starting_skills(place, hero.job), ability_ids = born_abilities[hero.number] }
        for _, name in ipairs { 'hp', 'atk', 'defence', 'magic' } do
            local base = jobs[hero.job][name]
            row[name] = { base = base, per_level = base * GROWTH_PER_LEVEL }
        end
        return row
    end))
end)

-- A job's costly skills, and those that a job without skills borrows, are announced by a cut-in of whoever uses them.
local CUT_IN_MANA = 3
declare_master('character/cutin_demo', {
    character_id = { 'whole', ref = 'character/character' }, skill_id = { 'whole', ref = 'skill/active_skill', key = 'model_id' },
    skill_lv_min = { 'whole', min = 1 }, cutin_character_demo = { 'whole', min = 0 }, cutin_text_demo = { 'whole', min = 0 }, text1 = 'text',
})
at_end(function()
    local rows = {}
    for _, character in ipairs(master_table('character/character')) do
        for _, skill in ipairs(master_table('skill/active_skill')) do
            local job = cast.by_number[character.identity_id].job
            local is_of_job = skill.model_id // 1000 == job or is_listed({ [job] = borrowed_skills[job] }, job, skill.id)
            if is_of_job and (skill.level or 1) == 1 and (skill.use_mana or 0) >= CUT_IN_MANA then
                table.insert(rows, {
                    id = #rows + 1, character_id = character.id, skill_id = skill.model_id, skill_lv_min = 1,
                    cutin_character_demo = 1, cutin_text_demo = 1, text1 = skill.name,
                })
            end
        end
    end
    master_rows('character/cutin_demo', rows)
end)
