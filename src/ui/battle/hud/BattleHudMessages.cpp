/*
 * Shows boss and tutorial conversations line by line, with a portrait and text that appears one
 * character per frame. Call turns a scene's rows into lines and _Open starts the first; OnFrame
 * types it out, NextMessage completes it or moves on, and Cancel closes the window. Loading a line
 * and closing are tasks that share _Change, so one is stopped before the other starts. The two
 * windows differ in where portraits come from and how the marker for the next line behaves.
 */
#include "ui/battle/hud/BattleHudMessages.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Strings.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/TextTables.h"
#include "ui/battle/BattleHudGameContext.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/LoopingEffects.h"

#include <algorithm>

REFLECT(BattleHudMessageWindow, engine::Component,
        FIELDS(Root, BossImage, Animator, Message, NextMessageIcon, bg, NextMessageIconBlinker), METHODS(NextMessage));
REFLECT(BattleHudBossMessage, BattleHudMessageWindow);
REFLECT(BattleHudTutorialMessage, BattleHudMessageWindow, FIELDS(ChName));

// Judged by the background, not by Root: Root stays hidden while the first portrait loads, and the
// window must count as busy by then.
bool BattleHudMessageWindow::IsBusy() const
{
    return bg->GetNode()->IsActiveSelf();
}

void BattleHudMessageWindow::NextMessage()
{
    // Input is ignored while a line is loading or the window is closing.
    if (_Change.IsRunning())
        return;
    hud::Show(NextMessageIcon, false);
    // The first press completes a line still being typed, the next one moves on. The index grows
    // only in the second case: with two lines it goes from 0 to 1 and loads, then to 2, which
    // closes the window.
    if (!IsDoneMessage())
        DoneMessage();
    else if (++_MessageIndex >= datas.size())
        Cancel();
    else
        _Change = StartTask(_SetMessage(), "_SetMessage");
}

// Stops one character short and leaves the rest to OnFrame. For "Hello" the index becomes 4; the
// next frame shows all five letters, and the one after reports the line complete. The lower bound
// of 0 covers an empty message.
void BattleHudMessageWindow::DoneMessage()
{
    _index = std::max(static_cast<int>(_Message.size()) - 1, 0);
    _ShowCharacters(_index);
}

void BattleHudMessageWindow::Cancel()
{
    _Change.Stop();
    // Closing takes several frames, and IsBusy stays true until it is done.
    _Change = StartTask(_Close());
}

void BattleHudMessageWindow::_Open(std::vector<Line> lines)
{
    // A scene without lines leaves the window as it was, so it does not become busy.
    if (lines.empty())
        return;
    datas = std::move(lines);
    hud::Show(bg, true);
    _MessageIndex = 0;
    _Change.Stop();
    // Hidden until _SetMessage has the portrait, so that an earlier conversation's text and
    // picture do not show.
    Root->SetActive(false);
    _Change = StartTask(_SetMessage(), "_SetMessage");
}

void BattleHudMessageWindow::OnFrame()
{
    constexpr int MaxIndex = 100000;
    const auto length = static_cast<int>(_Message.size());
    // For "Hi" the frames show one letter, then two; on the third the index equals the length and
    // the marker reports completion. After that the index grows on without effect, and the cap
    // keeps it from overflowing.
    if (_index < length)
        _ShowCharacters(_index + 1);
    if (_index <= length && length > 0)
        _ShowMarker(_index == length);
    _index = std::min(_index + 1, MaxIndex);
}

void BattleHudMessageWindow::_ShowCharacters(int count)
{
    // Cuts the decoded text, not its UTF-8 bytes, so a character of several bytes is not split.
    Message->SetText(engine::utf8::Encode(_Message.substr(0, count)));
}

engine::Task BattleHudMessageWindow::_SetMessage()
{
    // Copied, because the task may wait over many frames and must not depend on datas staying
    // unchanged.
    const Line line = datas[_MessageIndex];
    if (!line.ModelId.empty())
    {
        _Portraits()->LoadIcon(line.ModelId);
        // While this waits, a previous line stays on screen; text, portrait and index change
        // together afterwards.
        while (!_Portraits()->IsIconLoaded(line.ModelId))
            co_await engine::NextFrame();
    }
    BossImage->Sprite = line.ModelId.empty() ? nullptr : _Portraits()->GetIcon(line.ModelId);
    _Message = engine::utf8::Decode(line.Message);
    _index = 0;
    Message->SetText("");
    _OnLineStarted(line);
    Root->SetActive(true);
}

engine::Task BattleHudMessageWindow::_Close()
{
    Animator->SetBool("end", true);
    co_await engine::NextFrame();
    // Also ends when Root is no longer active, since the animation might then never reach its last
    // state and the window would stay busy.
    while (Root->IsActive() && !Animator->CurrentState().IsName("ended"))
        co_await engine::NextFrame();
    Root->SetActive(false);
    hud::Show(bg, false);
    if (_ReleasesPortraits)
        _Portraits()->UnloadIcon();
}

MasterRows<MasterDataBossMessageInfoRow> BattleHudBossMessage::SetBossMessage(const BattleHudGameContext& game)
{
    return MasterDataSystem::Instance()->GetBossMessageInfo(game.QuestCategory != QUEST_CATEGORY::STORY, game.QuestId,
                                                            game.StageNum);
}

void BattleHudBossMessage::Call(int sceneId)
{
    std::vector<Line> lines;
    for (const auto& row : MasterDataSystem::Instance()->GetBossMessage(sceneId))
    {
        const auto enemy = MasterDataSystem::Instance()->EnemyData().GetData(row->enemy_id);
        // An unknown enemy gets an empty model id: the line is still shown, without a portrait.
        lines.push_back({enemy ? enemy->model_id() : "", row->message, ""});
    }
    _Open(std::move(lines));
}

Ref<OnDemandIconHolder> BattleHudBossMessage::_Portraits() const
{
    return IconHolderSystem::Instance()->CharacterEmXL;
}

void BattleHudBossMessage::_OnLineStarted(const Line&)
{
    // A single line has nothing to follow it and so gets no marker.
    hud::Show(NextMessageIcon, datas.size() > 1);
    NextMessageIcon->SetEnabled(true);
}

void BattleHudBossMessage::_ShowMarker(bool isLineComplete)
{
    // The boss marker stays visible while the text is typed and merely stops blinking. A marker
    // hidden for a single line is left alone.
    if (NextMessageIcon->GetNode()->IsActiveSelf())
        isLineComplete ? NextMessageIconBlinker->RestartCoroutine() : NextMessageIconBlinker->PauseCoroutine();
}

MasterRows<MasterDataTutorialMessageInfoRow> BattleHudTutorialMessage::SetTutorialMessage(int sceneId)
{
    return MasterDataSystem::Instance()->GetTutorialMessageInfo(sceneId);
}

void BattleHudTutorialMessage::Call(int sceneId)
{
    std::vector<Line> lines;
    for (const auto& row : MasterDataSystem::Instance()->GetTutorialMessage(sceneId))
    {
        const auto speaker = MasterDataSystem::Instance()->CharacterData().GetData(row->character_id);
        lines.push_back({speaker ? speaker->model_id : "", row->message, row->name});
    }
    _Open(std::move(lines));
}

Ref<OnDemandIconHolder> BattleHudTutorialMessage::_Portraits() const
{
    return IconHolderSystem::Instance()->CharacterPlXL;
}

void BattleHudTutorialMessage::_OnLineStarted(const Line& line)
{
    ChName->SetText(line.Name + ":");
    NextMessageIcon->SetEnabled(true);
}

void BattleHudTutorialMessage::_ShowMarker(bool isLineComplete)
{
    // Unlike the boss window, this one hides the marker until the line is complete, even when
    // there is just one line.
    hud::Show(NextMessageIcon, isLineComplete);
    if (isLineComplete)
        NextMessageIconBlinker->RestartCoroutine();
}
