-- The home's further entries. One whose menu the game does not have is greyed out.
local ui = require('ui.kit')

local function entry(words, icon, click, p)
    return ui.button(merge({ words, icon = icon, click = click, size = { 410, 124 }, font = 36 }, p))
end

local function unavailable(words, icon, click) return entry(words, icon, click, { disabled = true }) end

local function services(slot)
    return ui.canvas { slot = slot, style = 'popup', ui.dim {}, ui.window {
        title = 'ゲームサービス', size = { 720, 0 }, padding = { 56, 116, 56, 56 }, spacing = 28, close = 'OnPlatformServiceBack',
        entry('実績', '🏅', 'OnPlatformServiceAchievement'),
        entry('ランキング', '🏆', 'OnPlatformServiceLeaderboard'),
    } }
end

template('hud/prefab/home_sub_menu_root.prefab', ui.menu('HomeSubMenu') {
    order = 'popup',
    ui.canvas {
        slot = 0,
        ui.canvas { slot = 1, ui.dim {} },
        ui.canvas { slot = 2, style = 'popup', ui.window {
            title = 'メニュー', size = { 960, 1060 }, close = 'OnMenuBack',
            ui.grid {
                inset = { 40, 116, 40, 200 }, cell = { 410, 124 }, spacing = 24, columns = 2,
                entry('お知らせ', '📣', 'OnMenuNotify'),
                entry('実績', '🏅', 'OnMenuPlatformServiceAndroid', { bind = 'PlatformServiceButtonAndroid' }),
                entry('実績', '🏅', 'OnMenuPlatformServiceiOS', { bind = 'PlatformServiceButtoniOS' }),
                entry('プレイヤー', '🪪', 'OnMenuPlayer'),
                entry('設定', '⚙', 'OnMenuSetting'),
                entry('フレンド', '🤝', 'OnMenuFriend'),
                entry('図鑑', '📖', 'OnMenuCollection'),
                entry('ヒント', '💡', 'OnMenuHint'),
                entry('サポート', '❓', 'OnMenuSuppport'),
                entry('引き継ぎ', '🔑', 'OnMenuPublishMigrationCode'),
            },
            ui.button { 'タイトルへ', click = 'OnMenuGoTitle', style = 'quiet', anchor = 'bottom', at = { 0, 56 } },
        } },
        services(3),
        services(4),
    },
})
