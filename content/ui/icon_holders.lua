-- The templates of the icon holders. Those for faces and equipment are made with the portraits.
local ui = require('ui.kit')
local icons = require('ui.icons')
local pic = ui.picture

local function holder(name, class, fields, children)
    template('hud/iconholder/' .. name .. '.prefab', node(name) { obj('IconHolder' .. class)(fields or {}), children })
end

-- These load their pictures on demand.
for name, class in pairs {
    character_pl_xl = 'CharacterPlXL', character_em_xl = 'CharacterEmXL', gacha_banner = 'GachaBanner',
    shop_article = 'ShopArticle', gacha_step = 'GachaStep', gacha_image = 'GachaImage',
    login_bonus_banner = 'LoginBonusBanner', conversation_bg = 'ConversationBackGround',
    conversation_character = 'ConversationCharacter', tutorial_windows = 'TutorialWindow', eventbanner_xl = 'EventBannerXL',
} do
    holder(name, class)
end

local function banner(p) return pic.sprite(icons.banner_picture(p)) end
-- An event's finished picture stands through its reward period, beside the countdown to that period's end.
local function finished(p) return banner(merge(p, { note = '報酬受け取り期間', color = '#555c78' })) end
local function background(color)
    return pic.sprite { size = { 1080, 1920 }, resolution = 0.1, pic.box { size = { 1120, 1960 }, fill = color, fade = ui.theme.ink } }
end

-- The quest rows of each event show their level's banner in a frame of this size.
local QUEST_ICON_SIZES = { raid = { 300, 176 }, ranking = { 300, 190 } }
-- The weekly events' banners name the running event (as the server's tables call it) over its kind.
for name, look in pairs {
    raid = { '竜王討伐戦', note = 'レイドバトル', emoji = '🐲', color = '#c23b4a' },
    ranking = { '闘技の大祭', note = 'ランキングバトル', emoji = '🏆', color = '#d08a1c' },
} do
    holder(name .. '_eventbanner_s', 'RaidEventBannerS', { _Icon = banner(look), _FinishedIcon = finished(look) })
    holder(name .. '_quest', 'RaidQuest', {
        Bg = background(look.color),
        Icons = map({ '初級', '中級', '上級', '超級' }, function(level) return banner(merge(look, { level, note = false, size = QUEST_ICON_SIZES[name] })) end),
    })
end

local defence = { '古城防衛戦', note = '防衛レイド', emoji = '🏰', color = '#2f8f7a' }
holder('defenceraid_banner_s', 'DefenceRaidBannerS', { _Icon = banner(defence), _FinishedIcon = finished(defence) })

local arena = { 'アリーナ', emoji = '⚔', color = '#b8402f' }
local special_arena = { 'スペシャルアリーナ', emoji = '👑', color = '#8b3fc9' }
holder('arena_banner_s', 'ArenaBannerS', {
    _IconNormal = banner(arena), _FinishedIconNormal = finished(arena), _BgNormal = background(arena.color),
    _IconSpecial = banner(special_arena), _FinishedIconSpecial = finished(special_arena), _BgSpecial = background(special_arena.color),
})

local function quest_top(p) return { banner(merge(p, { size = { 940, 290 } })) } end
holder('quest_top_banner', 'QuestTop', {
    _EventIcon = quest_top { 'イベント', note = '期間限定のクエストに挑もう', emoji = '🎪', color = '#e0662e' },
    _WorldIcon = quest_top { 'ストーリー', note = '五つの世界をめぐる冒険', emoji = '🗺', color = '#2f9e57' },
    _DungeonIcon = quest_top { 'ダンジョン', note = '深く潜って宝を探せ', emoji = '🏰', color = '#7448c9' },
    _ArenaIcon = quest_top(merge(arena, { note = 'ライバルと腕くらべ' })),
})

holder('panel_mission_banner', 'PanelMissionBanner', {
    homeBanners = { banner { 'パネルミッション', name = 'icon_panel_mission_banner_home_1', emoji = '🧩' } },
    missionListBanners = { banner { 'パネルミッション', name = 'icon_panel_mission_banner_mission_list_1', emoji = '🧩' } },
})
-- The catch copies of the gacha's promoted faces, by the number that their rows name (content/lib/gacha.lua looks
-- each up by its sprite's name).
holder('gacha_catch', 'GachaCatch', {
    Icons = map({ '星冠の姫、降臨！', '東方の剣、冴えわたる', '大斧の守り手' }, function(words, number)
        made('picture', 'spr_gacha_magic_catch_phrase' .. number)
        return pic.sprite {
            name = 'spr_gacha_magic_catch_phrase' .. number, size = { 620, 110 }, resolution = 0.7,
            pic.text { words, size = 64, width = 600, fill = ui.theme.white, fade = ui.theme.bright_gold, outline = 7, outline_color = '#3a2a10' },
        }
    end),
})
holder('weapontype', 'WeaponType', { Icons = icons.as_list(icons.jobs) })

-- A dungeon's floor icons: 0 and 1 an ordinary floor, then treasure, a strong foe and the boss.
local floors = map({ '🚪', '⚔', '💎', '💀', '🐲' }, function(character, index)
    return ui.widget('DungeonMapIconSetting') {
        name = 'Floor' .. (index - 1), size = 150,
        ui.image { bind = 'Effect', sprite = 'rays', color = ui.theme.bright_gold, size = 280, ui.motion.spin(12) },
        ui.image { bind = 'BgImage', sprite = 'round_normal', ui.icon { character, inset = 28 } },
    }
end)
-- Icon 16 of the newer dungeons stands for floors that are still to come.
local newer_floors = {}
for id = 0, 16 do
    newer_floors[id + 1] = ui.ref(floors[id + 1] or floors[1])
    made('icon', icons.NAMES.newer_floor:format(id))
end
for id = 0, #floors - 1 do made('icon', icons.NAMES.floor:format(id)) end
holder('dungeon_icon', 'DungeonIcon', { Icons = map(floors, ui.ref), Icons_001 = newer_floors }, node('Floors') { Active = false, floors })

-- The rest wait until every table has registered its pictures.
at_end(function()
    local empty_slot = ui.skin.inset
    local function list(sprites) return { Icons = icons.as_list(sprites, empty_slot) } end
    holder('skill', 'Skill', list(icons.registered.skill))
    holder('ability', 'Ability', list(icons.registered.ability))
    holder('sphere', 'Sphere', list(icons.registered.sphere))

    local notes = concat({ empty_slot }, map(icons.grades, function(grade) return icons.notes[grade] end))
    holder('item', 'Item', merge(list(icons.registered.item), { SecretNoteIcons = notes, MagicChipIcons = notes }))

    local function banners(kind, plain) return icons.as_list(icons.banners[kind], banner(plain)) end
    holder('eventbanner_s', 'EventBannerS', { Icons = banners('event', { 'イベント', emoji = '🎪' }) })
    holder('promotebanner', 'PromoteBanner', { Icons = banners('promote', { 'お知らせ', emoji = '📣' }) })
    holder('banner_conquest', 'BannerConquest', { Icons = banners('conquest', { '冒険のヒント', emoji = '💡' }) })
    holder('dungeonbanner_s', 'DungeonBannerS', {
        Icons = banners('dungeon', { 'ダンジョン', emoji = '🏰', color = '#7448c9' }),
        Closed_Icons = banners('closed_dungeon', { 'ダンジョン', emoji = '🔒', color = '#555c78' }),
    })
end)
