#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <string>

class ShlSetup;
namespace SorvaneLibrary
{
class FsmFlow;
}

/// The battle scene's root: drives the main loop and, when the battle has ended, loads the next scene.
class BattleRootManager : public Singleton<BattleRootManager>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END1,
        END2,
        END3
    };

    bool IsTutorial = false;
    int TutorialNo = 0;
    std::string NextScene;
    std::string NextSceneSuddenMultiHost;
    std::string NextSceneSuddenMultiGuest;
    Shared<SorvaneLibrary::FsmFlow> StageCtrlFsm;
    Shared<ShlSetup> TutorialController;
    bool IsEnd = false;
    RNO Rno = RNO::INIT;

    /// A new scene object under the root, where everything that a battle creates belongs.
    static Ref<engine::Node> CreateChild(const std::string& name);

    void Init() override;
    void Move() override;
    void MoveAfter();
    void Final() override;
    void BattleEnd() { IsEnd = true; }

protected:
    void OnFirstFrame() override { Init(); }
    void OnFrame() override { Move(); }
    void OnLateFrame() override { MoveAfter(); }
    void OnDestroyed() override;

private:
    void ShutDownBattle();
    const std::string& ChooseNextScene() const;
};
