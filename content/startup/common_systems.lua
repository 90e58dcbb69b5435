-- The first scene: it creates the services that outlive every other scene, and moves on to the logos.
local common_systems = require('common_systems')
local layers = require('art.layers')
local sound = require('audio.banks')

local function service(class, fields) return node(class) { obj(class)(fields or {}) } end

local ACHIEVEMENTS = {
    'はじめの一歩', 'ワールド1 クリア', 'ワールド2 クリア', 'ワールド3 クリア', 'ワールド4 クリア', 'ワールド5 クリア',
    '仲間とともに', 'ダンジョン踏破', '10万ゴールド', '装備コレクター', 'はじめての進化',
}

local function platform_services()
    return node('Platform') {
        service('GameKitComponent', { _AchievementIds = ACHIEVEMENTS, _QuestCountLeaderboardId = 'クリアしたクエスト' }),
        service('SendLogKitComponent', { AppName = 'vantorin', EnvironmentName = 'local' }),
        service('AdSupportKitComponent'),
        node('Deeplink') { obj('DeeplinkReceiver') {}, obj('DeeplinkComponent') {} },
        node('PushNotification') { obj('PushNotificationBehaviour') { applicationId = 'vantorin' }, obj('PushNotificationComponent') {} },
        node('CrashReport') { obj('LocalCrashReporter') {}, obj('CrashReportComponent') { ScreenshotUpdateSpan = 30 } },
        node('PaymentKit') { obj('PaymentObserver') {}, obj('PaymentKitComponent') {} },
    }
end

download_first('master_data/')
download_first('audio/')
download_first('hud/')
download_first('battle/common/')

at_end(function()
    local root = node('CommonSystems') {
        obj('CommonSystemRootManager') { _RenderTargetSystem = node_ref('render_target') },
        node('AssetBundleSystem') {
            obj('AssetBundleLoader') { OrderTableKey = 'order_table', IsCallUpdate = true },
            obj('AssetBundleSystem') { DynamicSpeedMid = 3, DynamicSpeedHi = 8 },
        },
        node('AudioSystem') { sound.manager(), obj('AudioSystem') { RegisterCount = 100 } },
        node('TouchSystem') { obj('TouchManager') { IsCallUpdate = true }, obj('TouchSystem') {} },
        -- The reduced picture is shown after the scene's cameras have drawn it, and before the pickups' camera.
        node('RenderTargetSystem') { Id = 'render_target', obj('RenderTargetSystem') { Layer = layers.RenderTarget, CameraDepth = 5 } },
        map({ 'GameDateTimeSystem', 'PacketSystem', 'NewAuthSystem', 'UserDataSystem', 'MasterDataSystem', 'IconHolderSystem', 'MultiManager' },
            function(class) return service(class) end),
        platform_services(),
        common_systems.nodes,
    }
    -- Tests that need the services without the start-up instantiate this.
    builtin(template('startup/common_systems.prefab', root))
    scene('prelaunch', node('prelaunch') { root, service('PrelaunchRootManager', { DebugMenuPrefab = asset_ref('debug/debug_menu.prefab') }) })
end)
