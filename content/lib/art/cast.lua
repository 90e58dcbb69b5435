-- The playable characters and their weapons: who they are and what they look like.
local body = require('art.people.body')
local colors = require('art.colors')
local headwear = require('art.people.headwear')
local s = require('art.shapes')

local hair, hats, skins = headwear.hair, headwear.hats, body.skins
local FIRE, WATER, WOOD, LIGHT, DARK = 1, 2, 3, 4, 5

-- The heroes in the order that they joined; `by_number` finds them by their number, which is their identity in the
-- tables.
local cast = { heroes = {}, weapons = {}, by_id = {}, by_number = {} }

-- The prefix of each job's weapon models.
cast.weapon_kinds = { 'swd', 'lnc', 'axe', 'wnd', 'mce', 'bow', 'knf', 'swd' }
-- The middle of each kind of weapon above its grip, and half its length.
cast.weapon_frames = { swd = { 0.48, 0.68 }, lnc = { 0.55, 0.9 }, axe = { 0.48, 0.76 }, wnd = { 0.5, 0.88 }, mce = { 0.42, 0.62 }, bow = { 0, 0.72 }, knf = { 0.32, 0.5 } }

-- What each job wears, in its element's colours: the clothes, then the garments over them.
local outfits = {
    function(tone, skin)
        return { top = tone.main, sleeve = colors.cream, cuff = colors.leather, glove = skin, legs = 0x4A4468, boots = colors.leather, trim = colors.gold },
            { body.cape(tone.dark, tone.main), body.pauldrons(colors.steel, 0.27) }
    end,
    function(tone)
        return { top = tone.dark, hem = tone.main, cuff = colors.steel, glove = colors.iron, legs = colors.iron, boots = colors.steel, trim = colors.gold, skirt = 0.2 },
            { body.breastplate(colors.steel, tone.main), body.pauldrons(colors.steel), body.cape(tone.main), body.shield(tone.main, colors.cream) }
    end,
    function(tone, skin)
        return { top = tone.main, sleeve = skin, cuff = colors.iron, glove = colors.leather, hem = colors.leather, trim = colors.cream, legs = skin, boots = colors.dark_wood },
            { body.sash(colors.dark_wood), body.pauldrons(colors.cream, 0.36), body.cape(colors.leather, colors.cream) }
    end,
    function(tone, skin)
        return { top = tone.dark, cuff = tone.main, glove = skin, belt = tone.main, legs = colors.ink, boots = colors.dark_wood, trim = colors.gold, skirt = 0.34 },
            { body.cape(tone.main, tone.light) }
    end,
    function(tone, skin)
        return { top = 0xFFFAF0, cuff = tone.main, glove = skin, belt = tone.dark, legs = tone.dark, boots = colors.leather, trim = tone.main, skirt = 0.3 },
            { body.scarf(tone.main), body.sash(tone.main) }
    end,
    function(tone)
        return { top = tone.main, sleeve = tone.light, cuff = colors.leather, glove = colors.leather, legs = colors.cream, boots = colors.dark_wood, trim = tone.dark },
            { body.sash(colors.leather), body.quiver(colors.white), body.scarf(tone.dark) }
    end,
    function(tone, skin)
        return { top = 0x463F63, sleeve = skin, cuff = tone.dark, glove = 0x463F63, belt = tone.main, legs = 0x5B5480, boots = tone.dark, skirt = 0.1 },
            { body.scarf(tone.main) }
    end,
    function(tone)
        return { top = 0xFFFAF0, sleeve = tone.main, glove = colors.white, legs = colors.white, boots = colors.gold, trim = colors.gold, skirt = 0.2 },
            { body.cape(0xD8405A, colors.cream), body.pauldrons(colors.gold, 0.27) }
    end,
}

-- `head(hair colour, element colours)` gives the hair and the hat. A hero's number is the next free one, unless
-- `numbered_hero` gives it one of its own; its model is "pl" and the number. Each keeps the line that adds it (`place`),
-- at which what is wrong with it, here or in its tables, is told.
local next_number = 1
local HERO = {
    number = { 'whole', min = 1 }, name = 'text', job = { 'whole', min = 1, max = #cast.weapon_kinds }, element = { 'whole', min = 1, max = 5 },
    look = { 'record', fields = body.LOOK }, head = 'function',
}
local function add_hero(number, name, job, element, look, head)
    local info = debug.getinfo(3, 'Sl')
    local place = ('%s:%d'):format(info.source:gsub('^@', ''), info.currentline)
    local given = { number = number, name = name, job = job, element = element, look = look, head = head }
    local problems = require('fields').check_record(given, HERO, {}, {}, '', 'hero')
    if #problems > 0 then fail_at(place, ('hero %s (%s) %s'):format(tostring(number), tostring(name), table.concat(problems, '; '))) end
    if cast.by_number[number] then fail_at(place, ('hero number %d is taken twice: by %s and by %s'):format(number, cast.by_number[number].name, name)) end
    local entry = {
        id = ('pl%04d'):format(number), number = number, name = name, job = job, element = element,
        female = look.female or false, weapon = cast.weapon_kinds[job] .. '0001', place = place,
    }
    function entry.parts()
        local tone = colors.elements[element]
        local clothes, garments = outfits[job](tone, look.skin)
        return { body.face(merge({ eyes = tone.main }, look)), body.on_head(head(look.hair, tone)), body.clothes(clothes), garments }
    end
    table.insert(cast.heroes, entry)
    cast.by_id[entry.id] = entry
    cast.by_number[number] = entry
end
local function numbered_hero(number, ...) add_hero(number, ...) end
local function hero(...)
    while cast.by_number[next_number] do next_number = next_number + 1 end
    add_hero(next_number, ...)
end

hero('アルト', 1, FIRE, { skin = skins.fair, hair = 0xE8742E, brow = 12 },
    function(color, tone) return { hair.spiky(color), hats.headband(tone.dark, colors.gold) } end)
hero('セリカ', 1, WATER, { skin = skins.fair, hair = 0x7FC4F5, brow = 6, female = true },
    function(color, tone) return { hair.ponytail(color, tone.dark), hats.winged_circlet(colors.gold, tone.main) } end)
hero('ガレス', 2, WATER, { skin = skins.warm, hair = 0x6B4630, brow = 10 },
    function(color, tone) return { hair.short(color), hats.helmet(colors.steel, tone.main) } end)
hero('リオネ', 2, LIGHT, { skin = skins.fair, hair = 0xFFDB78, eyes = 0x3FA7D6, female = true },
    function(color, tone) return { hair.long(color), hats.helmet(0xFFF6E6, tone.main) } end)
hero('ドルガ', 3, WOOD, { skin = skins.tan, hair = 0x9A4B2A, brow = 18 },
    function(color, tone) return { hair.short(color), hair.beard(color), hats.horned(tone.dark, colors.cream) } end)
hero('ヒルダ', 3, FIRE, { skin = skins.warm, hair = 0xD9383F, brow = 12, female = true },
    function(color) return { hair.twintails(color, colors.gold), hats.horned(colors.iron, colors.cream) } end)
hero('ミルテ', 4, FIRE, { skin = skins.fair, hair = 0xFF9FB5, brow = -4, female = true },
    function(color, tone) return { hair.twintails(color, tone.main), hats.wizard(tone.dark, tone.light) } end)
hero('ノクス', 4, DARK, { skin = skins.fair, hair = 0xDDE0F2, brow = 8 },
    function(color, tone) return { hair.bob(color), hats.wizard(tone.dark, tone.main) } end)
hero('ソフィ', 5, LIGHT, { skin = skins.fair, hair = 0xC98B55, eyes = 0x4DB874, brow = -8, female = true },
    function(color, tone) return { hair.long(color), hats.mitre(0xFFFAF0, tone.main) } end)
hero('テンマ', 5, WOOD, { skin = skins.deep, hair = 0x33304F, brow = 4 },
    function(color, tone) return { hair.short(color), hats.mitre(0xFFFAF0, tone.main) } end)
hero('フィン', 6, WOOD, { skin = skins.warm, hair = 0xF2CF6B, brow = 6 },
    function(color, tone) return { hair.short(color), hats.feathered(tone.main, 0xF2553D) } end)
hero('ルカ', 6, WATER, { skin = skins.tan, hair = 0xEEF4FA, female = true },
    function(color, tone) return { hair.bob(color), hats.feathered(tone.main, colors.gold) } end)
hero('クロエ', 7, DARK, { skin = skins.fair, hair = 0x40365E, eyes = 0xFFB62E, brow = 10, female = true },
    function(color, tone) return { hair.short(color), hats.hood(tone.main, colors.blush) } end)
hero('ジン', 7, LIGHT, { skin = skins.tan, hair = 0x4A3A36, brow = 14 },
    function(color, tone) return { hair.short(color), hats.bandana(tone.main, 0x7FE0F0) } end)
hero('エステル', 8, LIGHT, { skin = skins.fair, hair = 0xC9A8F5, eyes = 0xE0558F, female = true },
    function(color) return { hair.buns(color, colors.gold), s.place(hats.crown(0xE0405A), { 0, 0.02, 0.04 }) } end)

-- The knights who join on the hard course, so that every guard of the job has a bearer.
hero('ブラム', 2, FIRE, { skin = skins.tan, hair = 0xE8E2D0, brow = 14 },
    function(color, tone) return { hair.short(color), hair.beard(color), hats.helmet(colors.iron, tone.main) } end)

-- The fencers who join on the hard course.
hero('リン', 1, WOOD, { skin = skins.fair, hair = 0x2E2A3F, eyes = 0x4DB874, brow = 8, female = true },
    function(color, tone) return { hair.ponytail(color, tone.main), hats.headband(tone.main, colors.gold) } end)
hero('カイ', 1, DARK, { skin = skins.warm, hair = 0x9B4DF0, brow = 10 },
    function(color, tone) return { hair.spiky(color), hats.headband(tone.dark, colors.cream) } end)
hero('ミラ', 1, LIGHT, { skin = skins.tan, hair = 0xFFE08A, eyes = 0xE0558F, brow = 4, female = true },
    function(color, tone) return { hair.bob(color), hats.winged_circlet(colors.gold, tone.main) } end)
hero('ソラ', 1, WATER, { skin = skins.tan, hair = 0x3DAEFF, brow = 12 },
    function(color, tone) return { hair.spiky(color), hats.headband(colors.cream, tone.main) } end)
hero('ユナ', 1, DARK, { skin = skins.fair, hair = 0xDDE0F2, eyes = 0x9B4DF0, brow = 2, female = true },
    function(color, tone) return { hair.long(color), hats.winged_circlet(colors.steel, tone.main) } end)

-- The warrior who joins on the hard course.
hero('グロム', 3, WATER, { skin = skins.warm, hair = 0x5B5480, brow = 16 },
    function(color, tone) return { hair.short(color), hair.beard(color), hats.horned(tone.dark, colors.cream) } end)

-- The magicians who join on the hard course.
hero('ペトラ', 4, WATER, { skin = skins.fair, hair = 0xBFE6FF, eyes = 0x3FA7D6, brow = 2, female = true },
    function(color, tone) return { hair.long(color), hats.wizard(tone.dark, tone.light) } end)
hero('ヴィオ', 4, WOOD, { skin = skins.warm, hair = 0x3E7A4A, eyes = 0xFFB62E, brow = 10 },
    function(color, tone) return { hair.spiky(color), hats.wizard(tone.dark, colors.gold) } end)

-- The monk who joins on the hard course.
hero('マルタ', 5, WATER, { skin = skins.tan, hair = 0xF2E6C9, eyes = 0x3FA7D6, brow = -2, female = true },
    function(color, tone) return { hair.ponytail(color, tone.main), hats.mitre(0xFFFAF0, tone.main) } end)

-- The archers who come through the gacha, so that every shot of the job has a bearer.
hero('ネル', 6, WOOD, { skin = skins.fair, hair = 0x8FD16A, eyes = 0x3FA7D6, brow = 4, female = true },
    function(color, tone) return { hair.ponytail(color, tone.main), hats.feathered(tone.main, colors.cream) } end)
hero('ロウ', 6, FIRE, { skin = skins.tan, hair = 0xB5462E, brow = 14 },
    function(color, tone) return { hair.spiky(color), hats.feathered(tone.dark, colors.gold) } end)
hero('セナ', 6, LIGHT, { skin = skins.warm, hair = 0xFFE9A8, eyes = 0xE0558F, brow = -2, female = true },
    function(color, tone) return { hair.long(color), hats.feathered(tone.main, 0x7FE0F0) } end)
hero('ヴァン', 6, DARK, { skin = skins.deep, hair = 0x2E2A3F, eyes = 0xFFB62E, brow = 10 },
    function(color, tone) return { hair.short(color), hats.feathered(tone.main, 0xF2553D) } end)
hero('ミオ', 6, WATER, { skin = skins.fair, hair = 0x9FD8FF, eyes = 0x4DB874, brow = 2, female = true },
    function(color, tone) return { hair.bob(color), hats.feathered(tone.dark, colors.white) } end)

-- The thieves who come through the gacha.
hero('ロキ', 7, FIRE, { skin = skins.warm, hair = 0xE8742E, eyes = 0x7FE0F0, brow = 12 },
    function(color, tone) return { hair.spiky(color), hats.bandana(tone.main, colors.cream) } end)
hero('ナディア', 7, WOOD, { skin = skins.tan, hair = 0x3E7A4A, eyes = 0xFFB62E, brow = 6, female = true },
    function(color, tone) return { hair.long(color), hats.hood(tone.main, colors.blush) } end)

-- The monk who comes through the gacha, with the skills that the other monks leave.
hero('イルゼ', 5, FIRE, { skin = skins.fair, hair = 0xE0A83E, eyes = 0x4DB874, brow = 0, female = true },
    function(color, tone) return { hair.short(color), hats.mitre(colors.cream, tone.main) } end)

-- The thief who comes through the gacha with the skills that the other thieves leave.
hero('ガラン', 7, WATER, { skin = skins.warm, hair = 0x2E4A6E, eyes = 0xFF8A3D, brow = 14 },
    function(color, tone) return { hair.short(color), hats.headband(tone.main, colors.cream) } end)

-- The warriors who come through the gacha with the skills that the other warriors leave.
hero('ザラ', 3, FIRE, { skin = skins.tan, hair = 0x2E2A3F, eyes = 0xFF8A3D, brow = 10, female = true },
    function(color, tone) return { hair.ponytail(color, tone.main), hats.horned(tone.dark, colors.gold) } end)
hero('バルド', 3, LIGHT, { skin = skins.warm, hair = 0xE8D9B0, eyes = 0x3FA7D6, brow = 14 },
    function(color, tone) return { hair.short(color), hair.beard(color), hats.horned(colors.gold, tone.main) } end)
hero('エルザ', 3, WATER, { skin = skins.fair, hair = 0x9FD8FF, eyes = 0xE0558F, brow = 6, female = true },
    function(color, tone) return { hair.twintails(color, tone.main), hats.horned(colors.steel, tone.main) } end)

-- The fourth thief of the gacha, a dark-element bomb maker.
hero('ミカ', 7, DARK, { skin = skins.fair, hair = 0x6A4A9E, eyes = 0xFFD23F, brow = 4, female = true },
    function(color, tone) return { hair.bob(color), hats.bandana(tone.dark, colors.cream) } end)

-- The second monk of the gacha, who takes up the blessings that the first leaves.
hero('サイラス', 5, WOOD, { skin = skins.fair, hair = 0xE8F0D0, eyes = 0x4DB874, brow = 2 },
    function(color, tone) return { hair.long(color), hats.mitre(colors.cream, tone.main) } end)

-- The knights who come through the gacha with the lance dashes and stances that the other knights leave.
hero('ウルスラ', 2, DARK, { skin = skins.fair, hair = 0x2E2A3F, eyes = 0xE0558F, brow = 6, female = true },
    function(color, tone) return { hair.ponytail(color, tone.main), hats.helmet(colors.steel, tone.main) } end)
hero('レオン', 2, WOOD, { skin = skins.tan, hair = 0xC98B55, eyes = 0x4DB874, brow = 12 },
    function(color, tone) return { hair.spiky(color), hats.helmet(colors.gold, tone.main) } end)
hero('フレイ', 2, WATER, { skin = skins.fair, hair = 0xF2E6C9, eyes = 0x3FA7D6, brow = 4, female = true },
    function(color, tone) return { hair.bob(color), hats.helmet(colors.white, tone.main) } end)
hero('ガイウス', 2, LIGHT, { skin = skins.deep, hair = 0x2E2A3F, eyes = 0xFFB62E, brow = 16 },
    function(color, tone) return { hair.short(color), hair.beard(color), hats.helmet(colors.gold, tone.main) } end)

-- The third monk of the gacha, a temple cook, who takes up the shields and the feasts that the others leave.
hero('ベンノ', 5, LIGHT, { skin = skins.warm, hair = 0xB0703A, eyes = 0x3FA7D6, brow = 8 },
    function(color, tone) return { hair.short(color), hair.beard(color), hats.mitre(colors.cream, tone.main) } end)

-- The fourth monk of the gacha, a shrine's judge, who takes up the judgement, the rescue and the drain.
hero('アイラ', 5, WATER, { skin = skins.fair, hair = 0xC8D8FF, eyes = 0x9B4DF0, brow = 4, female = true },
    function(color, tone) return { hair.long(color), hats.mitre(colors.cream, tone.main) } end)

-- The magicians of the gacha who bring the ice, gravity, poison and vine spells.
hero('フリーダ', 4, WATER, { skin = skins.fair, hair = 0xE8F6FF, eyes = 0x3FA7D6, brow = 0, female = true },
    function(color, tone) return { hair.buns(color, tone.main), hats.wizard(tone.light, colors.cream) } end)
hero('オリン', 4, DARK, { skin = skins.deep, hair = 0x1F1B33, eyes = 0xF0B8FF, brow = 12 },
    function(color, tone) return { hair.short(color), hats.hood(tone.dark, tone.main) } end)
hero('ヘーゼル', 4, WOOD, { skin = skins.warm, hair = 0x8A5A3A, eyes = 0xC6F56B, brow = 4, female = true },
    function(color, tone) return { hair.ponytail(color, tone.main), hats.wizard(tone.dark, colors.gold) } end)

-- The magicians of the gacha who bear the storms, the water and the wood that the other magicians leave.
hero('ライカ', 4, LIGHT, { skin = skins.fair, hair = 0xFFE27A, eyes = 0x3FA7D6, brow = 6, female = true },
    function(color, tone) return { hair.ponytail(color), hats.wizard(tone.dark, colors.gold) } end)
hero('マリス', 4, WATER, { skin = skins.tan, hair = 0x3DAEFF, eyes = 0xFFD23F, brow = 12 },
    function(color, tone) return { hair.short(color), hats.wizard(tone.dark, tone.light) } end)
hero('フローラ', 4, WOOD, { skin = skins.warm, hair = 0xB8E07A, eyes = 0xE0558F, brow = -2, female = true },
    function(color, tone) return { hair.buns(color), hats.wizard(tone.main, colors.cream) } end)

-- The fifth thief of the gacha, who plays with a rolling eye and cat bumpers.
hero('ルル', 7, LIGHT, { skin = skins.fair, hair = 0xF5C16C, eyes = 0x7A4DC8, brow = 4, female = true },
    function(color, tone) return { hair.buns(color), hats.hood(tone.main, colors.cream) } end)

-- The fencers of the gacha who bring the thrusts, the dives and the roses that the others leave.
hero('ヴォルフ', 1, FIRE, { skin = skins.warm, hair = 0xB5462E, eyes = 0xFFD23F, brow = 14 },
    function(color, tone) return { hair.spiky(color), hats.headband(tone.dark, colors.gold) } end)
hero('ローザ', 1, WOOD, { skin = skins.fair, hair = 0xD9383F, eyes = 0x4DB874, brow = 2, female = true },
    function(color, tone) return { hair.long(color), hats.winged_circlet(colors.gold, tone.main) } end)

-- The sixth thief of the gacha, a dancer of the night markets.
hero('ヨル', 7, DARK, { skin = skins.tan, hair = 0x2A2340, eyes = 0xFFB347, brow = 12 },
    function(color, tone) return { hair.spiky(color), hats.bandana(tone.main, colors.gold) } end)

-- The wandering swordsman of the collaboration, who has poses of his own to win with: number 177 strikes them.
numbered_hero(177, 'ヴァルケルド', 3, DARK, { skin = skins.tan, hair = 0xC8CCD8, eyes = 0xE0405A, brow = 16 },
    function(color, tone) return { hair.long(color), hats.horned(colors.iron, tone.light) } end)

local WEAPON_NAMES = {
    { '旅人の剣', '蒼銀の剣', '暁の聖剣' }, { '見習いの槍', '蒼銀の槍', '暁の聖槍' }, { '木こりの斧', '蒼銀の戦斧', '暁の大斧' },
    { '樫の杖', '蒼玉の杖', '星詠みの杖' }, { '巡礼のメイス', '蒼銀のメイス', '天輪のメイス' }, { '狩人の弓', '蒼銀の弓', '暁の聖弓' },
    { '小さな短剣', '蒼銀の短剣', '暁の秘刃' },
}

-- Number 9999 is what a character holds when nothing is equipped: it looks like the first grade, but is a plainer
-- thing with a name of its own, so that a hero's bare hands are never taken for a weapon that can be owned.
local BARE_NAMES = { '木の剣', '木の槍', '石の斧', '木の枝', '木の棍棒', '木の弓', '石のナイフ' }
for job, names in ipairs(WEAPON_NAMES) do
    for _, number in ipairs { 1, 2, 3, 9999 } do
        local grade = names[number] and number or 1
        local kind = cast.weapon_kinds[job]
        local name = number == 9999 and BARE_NAMES[job] or names[grade]
        local entry = { id = ('%s%04d'):format(kind, number), name = name, job = job, kind = kind, grade = grade }
        table.insert(cast.weapons, entry)
        cast.by_id[entry.id] = entry
    end
end

return cast
