#pragma once

#include "engine/math/Color.h"
#include "masterdata/enums/MaterialType.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>
#include <string>
#include <vector>

class CharacterBookStatus;
class EquipmentBookStatus;
class HomeDockManager;
class MonsterBookStatus;

/// The picture book: lists of every character, brave awakening, piece of equipment and monster, with the ones that
/// the player has met shown and opening a page of their own. The home draws the 3D pages' models behind the book.
class BookMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        CHARACTER,
        CHARACTER_DETAIL,
        EQUIPMENT,
        EQUIPMENT_DETAIL,
        MONSTAER,
        MONSTAER_DETAIL,
        CHARACTER_DETAIL_2D,
        ACCESSORY_DETAIL,
    };

    /// The page on show, which the home's book view follows.
    enum class ModeType
    {
        NONE,
        TOP,
        CHARACTER,
        CHARACTER_DETAIL,
        EQUIPMENT,
        EQUIPMENT_DETAIL,
        MONSTAER,
        MONSTAER_DETAIL,
        CHARACTER_DETAIL_2D,
        ACCESSORY_DETAIL,
    };

    // The lists.
    int IconGenerateSpeed = 1;
    Ref<CharacterBookStatus> CharacterButton;
    Ref<EquipmentBookStatus> EquipmentButton;
    Ref<MonsterBookStatus> MonsterButton;
    Ref<engine::Node> CharacterList;
    Ref<engine::Node> EquipmentList;
    Ref<engine::Node> MonsterList;
    Ref<engine::Text> NowCharacterNum;
    Ref<engine::Text> MaxCharacterNum;
    Ref<engine::Text> NowEquipmentNum;
    Ref<engine::Text> MaxEquipmentNum;
    Ref<engine::Text> NowMonsterNum;
    Ref<engine::Text> MaxMonsterNum;
    std::vector<Ref<engine::ScrollView>> ScrollRects;

    // The character page.
    Ref<engine::Text> CharacterName;
    Ref<engine::Text> CharacterTitle;
    Ref<engine::Text> CharacterListTitle;
    Ref<engine::Text> CharacterDetail;
    Ref<engine::Text> CharacterCV;
    Ref<engine::Text> CharacterGender;
    Ref<engine::Image> CharacterWeaponType;
    std::vector<Ref<engine::Node>> CharacterLimit;
    Ref<engine::Text> Active2DText;
    Ref<engine::Text> Active3DText;
    Ref<engine::ScrollView> _CharacterProfileTextScrollRect;
    Ref<engine::Image> CharacterIconLL;

    // The weapon and accessory pages.
    Ref<engine::Text> EquipmentName;
    Ref<engine::Text> EquipmentDetail;
    Ref<engine::Image> EquipmentWeaponType;
    Ref<engine::Text> AccessoryName;
    Ref<engine::Text> AccessoryDetail;
    Ref<EquipmentBookStatus> Accessory;

    // The monster page.
    Ref<engine::Text> MonsterName;
    Ref<engine::Text> MonsterDetail;
    std::vector<Ref<engine::Node>> MonsterRace;
    std::vector<Ref<engine::Node>> MonsterElement;

    // The 3D pages' sliders and frames.
    Ref<engine::Slider> ScrollbarRotateYCharacter;
    Ref<engine::Slider> ScrollbarRotateYEquipment;
    Ref<engine::Slider> ScrollbarRotateYEnemy;
    Ref<engine::Slider> ScrollbarZCharacter;
    Ref<engine::Slider> ScrollbarZEquipment;
    Ref<engine::Slider> ScrollbarZEnemy;
    Ref<engine::Node> CharacterFrame;
    Ref<engine::Node> EquipmentFrame;
    Ref<engine::Node> EnemyFrame;
    Ref<engine::Node> CharacterHideButton;
    Ref<engine::Node> EquipmentHideButton;
    Ref<engine::Node> EnemyHideButton;
    Ref<engine::Node> CharacterUnHideButton;
    Ref<engine::Node> EquipmentUnHideButton;
    Ref<engine::Node> EnemyUnHideButton;

    /// Shared with the home: it sets IsStart once its book view is shown, and leaves the book when IsEnd is set.
    bool IsStart = false;
    bool IsEnd = false;

    BookMenu() : HudManagerBase(CanvasType::ACCESSORY_DETAIL) {}

    void RequestStart(const Ref<HomeDockManager>& home_dock);
    void RequestEnd();

    ModeType Mode() const;
    int BookId = 0;
    float ModelScale() const { return _ModelScale; }
    float CameraRotateY() const { return _CameraRotateY; }
    float CameraY() const { return _CameraY; }
    float CameraZ() const { return _CameraZ; }
    bool ResetFlag() const { return _ResetFlag; }
    void SetResetFlag(bool flag) { _ResetFlag = flag; }

    // The top page and the lists.
    void OnTopCharacter();
    void OnTopBraveAwakeningCharacter();
    void OnTopEquipment();
    void OnTopMonster();
    void OnCharacterBack();
    void OnBraveAwakeningCharacterBack();
    void OnEquipmentBack();
    void OnMonstartBack();
    void OnTopBack();

    // The detail pages.
    void OnTopCharacterDetail2D(Ref<CharacterBookStatus> CharacterButton);
    void OnTopCharacterDetail2D();
    void OnTopCharacterDetail();
    void OnTopEquipmentDetail(Ref<EquipmentBookStatus> EquipmentButton);
    void OnTopMonsterDetail(Ref<MonsterBookStatus> MonsterButton);
    void OnCharacterDetailBack();
    void OnEquipmentDetailBack();
    void OnMonsterDetailBack();
    void OnCharacterVoiceActivate();
    void OnMonsterVoiceActivate();
    void OnHideFrame() { _IsHide = true; }
    void OnUnHideFrame() { _IsHide = false; }
    void OnReset() { _ResetStatus(); }
    // The sliders pass their value, from 0 to 1.
    void OnValueChangedRotateY(float scroll_bar);
    void OnValueChangedZ(float scroll_bar);
    void OnValueChangedY(float scroll_bar) { _CameraY = scroll_bar; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    // Opening, closing and the server's lists.
    engine::Task _RequestStart();
    engine::Task _RequestEnd();
    engine::Task _ProcessBookPacket();
    engine::Task _RequestUpdateBraveAwakeningListSequence();
    engine::Task _SetupCharacterList();
    engine::Task _SetupBraveAwakeningCharacterList();
    engine::Task _SetupEquipmentList();
    engine::Task _SetupMonsterList();
    template <class Row>
    engine::Task _SetupBookList(MATERIAL_TYPE type, Ref<Row> prefab, Ref<engine::Node> list, Ref<engine::Text> maxNum,
                                Ref<engine::Text> nowNum, std::type_identity_t<void (Row::*)(int)> show,
                                std::type_identity_t<void (BookMenu::*)(Ref<Row>)> open);
    void _ClearCharacterList();
    void _ClearEquipmentList();
    void _ClearMonsterList();
    void _OpenList(const std::function<engine::Task()>& setup, const char* taskName);
    void _ShowCharacterListTitle(const char* title);
    void _StopListTasks();
    /// Rows created since the last pause; the list tasks wait a frame after every IconGenerateSpeed of them.
    bool _CountRow(int& created) const;

    // The detail pages.
    void _SetCharacterDetail2D(const CharacterBookStatus& CharacterButton);
    void _SetCharacterDetail(int book_id, int character_id);
    void _UpdateEquipmentDetail(int book_id);
    void _UpdateMonsterDetail(int book_id);
    void _ClearDownloadData();
    void _ResetStatus();
    void _ShowSwitch(bool is2D);
    void _PlayVoice(int bookType, int bookId, bool stopsEnemyVoices);
    bool _IsOpen(CanvasType canvas) const;

    Ref<HomeDockManager> _HomeDock;
    std::vector<std::vector<int>> _BookLists;
    std::vector<int> _BraveAwakeningCharacterList;
    float _ModelScale = 1.0f;
    float _ModelAngle = 0.0f;
    float _CameraRotateY = 0.0f;
    float _CameraY = 0.0f;
    float _CameraZ = 0.0f;
    bool _ResetFlag = false;
    bool _IsHide = false;
    std::string _CurrentModelID;
    Ref<CharacterBookStatus> _CurrentCharacterButton;
    Ref<MonsterBookStatus> _CurrentMonsterButton;
    engine::Color _ActiveColor;
    engine::Color _InActiveColor;
};
