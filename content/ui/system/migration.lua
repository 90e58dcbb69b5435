-- Taking the data to another device: the migration menu of the title and the home's sub menu, and the link to a
-- membership account.
local ui = require('ui.kit')
local theme = ui.theme

local WIDE = 780

local function page(title, close, items)
    return ui.canvas {
        style = 'popup',
        ui.window(merge({ title = title, size = { 900, 0 }, padding = { 56, 120, 56, 60 }, spacing = 26, close = close }, items)),
    }
end

local function note(words, height)
    return ui.text { words, color = theme.mist, wrap = true, align = 'left', size = { WIDE, height } }
end

local function password(bind, name, toggle, toggle_change)
    return {
        ui.input { bind = bind, name = name, placeholder = 'パスワード（8〜12文字）', Content = 'Password', size = { WIDE, 112 } },
        ui.toggle { 'パスワードを表示する', bind = toggle, name = name .. 'View', change = toggle_change, size = { WIDE, 96 } },
    }
end

local caution = page('データ引き継ぎ', 'OnClose', {
    ui.inset {
        size = { WIDE, 620 },
        ui.scroll {
            list = 'CautionScrollContent', inset = { 12, 12 }, spacing = 10,
            ui.text { bind = 'CautionSapphire', font = 30, color = theme.gold, align = 'left', wrap = true, size = { WIDE - 60, 130 } },
            ui.text { '・引き継ぎを行うと、この端末で遊んでいたデータは利用できなくなります。', font = 30, align = 'left', wrap = true, size = { WIDE - 60, 90 } },
            ui.text { '・引き継ぎコードは一度だけ、発行から7日間使えます。', font = 30, align = 'left', wrap = true, size = { WIDE - 60, 90 } },
            ui.text { '・パスワードを3回まちがえると、24時間入力できなくなります。', font = 30, align = 'left', wrap = true, size = { WIDE - 60, 90 } },
        },
    },
    ui.group { bind = 'CautionItunes', size = { WIDE, 8 } },
    ui.button { 'OK', name = 'CautionOk', click = 'OnCautionOk', style = 'primary', size = { 460, 116 } },
})

local select_type = page('引き継ぎ方法', 'OnClose', {
    note('引き継ぎの方法を選んでください。', 90),
    ui.button { 'メンバーアカウント', name = 'ByMembers', icon = '🔑', click = 'OnSelectMigrationTypeVelmarMembers', size = { WIDE, 124 } },
    ui.button { '引き継ぎコード', name = 'ByCode', icon = '📦', click = 'OnSelectMigrationTypeMigrationCode', style = 'primary', size = { WIDE, 124 } },
})

local by_members = page('メンバーアカウント', nil, {
    note('連携したメンバーアカウントの\nメールアドレスとパスワードを入力してください。', 110),
    ui.input { bind = 'MigrateVelmarMembersMailAddress', name = 'MembersMail', placeholder = 'メールアドレス', size = { WIDE, 112 } },
    ui.input { bind = 'MigrateVelmarMembersPassword', name = 'MembersPassword', placeholder = 'パスワード', Content = 'Password', size = { WIDE, 112 } },
    ui.toggle { 'パスワードを表示する', bind = 'MigrateVelmarMembersViewPasswordToggle', name = 'MembersPasswordView', change = 'OnMigrateVelmarMembersViewPasswordToggle', size = { WIDE, 96 } },
    ui.row {
        size = { WIDE, 116 }, spacing = 40,
        ui.back_button { click = 'OnMigrateVelmarMembersBack', size = 112 },
        ui.button { '引き継ぐ', name = 'MembersMigrate', click = 'OnMigrateVelmarMembersMigrate', style = 'primary', size = { 460, 116 } },
    },
})

local by_code = page('引き継ぎコード', nil, {
    note('前の端末で発行したユーザーコードと\nパスワードを入力してください。', 110),
    ui.input { bind = 'MigrateMigrationCodeUserCode', name = 'UserCode', placeholder = 'ユーザーコード', Content = 'Integer', CharacterLimit = 18, size = { WIDE, 112 } },
    password('MigrateMigrationCodePassword', 'CodePassword', 'MigrateMigrationCodeViewPasswordToggle', 'OnMigrateMigrationCodeViewPasswordToggle'),
    ui.row {
        size = { WIDE, 116 }, spacing = 40,
        ui.back_button { click = 'OnMigrateMigrationCodeBack', size = 112 },
        ui.button { '引き継ぐ', name = 'CodeMigrate', click = 'OnMigrateMigrationCodeMigrate', style = 'primary', size = { 460, 116 } },
    },
})

local migrated = page('データの確認', nil, {
    ui.icon { '📦', size = 120 },
    ui.text { 'この端末のデータは\n他の端末に引き継がれました。\n\nこの端末のデータを消去して\n最初から始めます。', wrap = true, size = { WIDE, 330 } },
    ui.button { 'OK', name = 'MigratedOk', click = 'OnMigrated', style = 'primary', size = { 460, 116 } },
})

local publish = page('引き継ぎコード発行', 'OnClose', {
    ui.row {
        size = { WIDE, 70 }, spacing = 16,
        ui.text { 'ユーザーコード', color = theme.mist, align = 'right', size = { 300, 66 } },
        ui.number { bind = 'PublishMigrationCodeUserCode', font = 44, align = 'left', size = { 460, 66 } },
    },
    password('PublishMigrationCodePassword', 'PublishPassword', 'PublishMigrationCodeViewPasswordToggle', 'OnPublishMigrationCodeViewPasswordToggle'),
    ui.inset {
        size = { WIDE, 360 },
        ui.scroll {
            list = 'PublishMigrationCodeScrollContent', inset = { 12, 12 }, spacing = 10,
            ui.text { '新しい端末のタイトル画面で「引き継ぎ」を選び、このユーザーコードとパスワードを入力してください。', font = 30, align = 'left', wrap = true, size = { WIDE - 60, 130 } },
            ui.text { 'パスワードは英数字8〜12文字です。設定しなおすと前のパスワードは使えなくなります。', font = 30, align = 'left', wrap = true, size = { WIDE - 60, 130 } },
            ui.text { bind = 'PublishMigrationCodeCautionSapphire', font = 30, color = theme.gold, align = 'left', wrap = true, size = { WIDE - 60, 130 } },
        },
    },
    ui.button { '設定する', name = 'PublishRegist', click = 'OnPublishMigrationCodeRegist', style = 'primary', size = { 460, 116 } },
})

template('hud/common/migrate_exec_menu.prefab', ui.menu('MigrateExecMenu') {
    order = theme.order.popup + 40,
    ui.canvas {}, ui.canvas { touch = true, ui.dim {} },
    caution, select_type, by_members, by_code, migrated, publish,
})

local connect = page('メンバー連携', nil, {
    note('メンバーアカウントと連携すると、\n機種変更のときにデータを引き継げます。', 110),
    ui.input { bind = 'ConnectMailAddress', name = 'ConnectMail', placeholder = 'メールアドレス', size = { WIDE, 112 } },
    ui.input { bind = 'ConnectPassword', name = 'ConnectPassword', placeholder = 'パスワード', Content = 'Password', size = { WIDE, 112 } },
    ui.toggle { 'パスワードを表示する', bind = 'ConnectViewPasswordToggle', name = 'ConnectPasswordView', change = 'OnConnectViewPasswordToggle', size = { WIDE, 96 } },
    ui.toggle { 'お知らせメールを受け取る', bind = 'ConnectReceiveMail', name = 'ConnectReceiveMail', on = true, size = { WIDE, 96 } },
    ui.row {
        size = { WIDE, 96 }, spacing = 20,
        ui.button { 'パスワードを忘れた', name = 'ForgetPassword', click = 'OnConnectForgetPassword', style = 'quiet', font = 30, size = { 370, 96 } },
        ui.button { '新規登録', name = 'RegisterMembers', click = 'OnConnectRegisterVelmarMembers', style = 'quiet', font = 30, size = { 370, 96 } },
    },
    ui.button { '連携について', name = 'MembersDescription', click = 'OnVelmarMembersDescription', style = 'quiet', font = 30, size = { WIDE, 96 } },
    ui.row {
        size = { WIDE, 116 }, spacing = 40,
        ui.back_button { click = 'OnConnectBack', size = 112 },
        ui.button { '連携する', name = 'Connect', click = 'OnConnectConnect', style = 'primary', size = { 460, 116 } },
    },
})

local connected = page('メンバー連携', 'OnConnectedClose', {
    note('次のメンバーアカウントと連携しています。', 80),
    ui.inset { size = { WIDE, 110 }, ui.label { bind = 'ConnectedMailAdress', plain = true, font = 36, inset = { 20, 0 } } },
    ui.button { 'メンバーサイトへ', name = 'MembersSite', click = 'OnConnectedVelmarMembersPage', size = { WIDE, 116 } },
})

local description = page('連携について', nil, {
    ui.inset {
        size = { WIDE, 700 },
        ui.scroll {
            list = 'DescriptionScrollContent', inset = { 12, 12 }, spacing = 10,
            ui.text { 'メンバーアカウントは、ゲームのデータを守るためのアカウントです。', font = 30, align = 'left', wrap = true, size = { WIDE - 60, 90 } },
            ui.text { '連携しておくと、新しい端末のタイトル画面の「引き継ぎ」から、メールアドレスとパスワードでデータを引き継げます。', font = 30, align = 'left', wrap = true, size = { WIDE - 60, 130 } },
            ui.text { bind = 'DescriptionMigrateCaution', font = 30, color = theme.gold, align = 'left', wrap = true, size = { WIDE - 60, 170 } },
        },
    },
    ui.back_button { click = 'OnDescriptionBack', size = 112 },
})

template('hud/common/velmar_members_menu.prefab', ui.menu('VelmarMembersMenu') {
    order = theme.order.popup + 40,
    MembersSiteUrl = 'https://members.vantorin.invalid',
    ui.canvas {}, ui.canvas { touch = true, ui.dim {} },
    connect, connected, description,
})
