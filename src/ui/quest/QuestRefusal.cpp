/*
 * Turns the error code of a refused start into a title and a message, with a general text for
 * codes it does not tell apart.
 */
#include "ui/quest/QuestRefusal.h"

#include "net/api/PacketObject.h"

QuestRefusal QuestRefusal::Of(const PacketState& start, std::string_view general)
{
    const std::string_view code = start.ErrorCode;
    if (code == BoxFull)
        return {"装備がいっぱいです",
                "装備の所持数が上限を超えています。\n鍛冶屋で売却や合成をしてから\nクエストに出発しましょう。"};
    if (code == NoStamina)
        return {"エラー", "クエストを開始するためのスタミナが足りません。"};
    if (code == Closed)
        return {"エラー", "クエストの開催期間は終了しました。"};
    if (code == BossClosed)
        return {"エラー", std::string(BossGone)};
    return {"エラー", std::string(general)};
}

QuestRefusal QuestRefusal::OfBossStart(const PacketState* start, std::string_view boostItems)
{
    // Checked before the rest, because Of has no text for this code and would answer with
    // BossGone.
    if (start && start->ErrorCode == NoBoostItem)
        return {"アイテム不足", engine::Format("{0}が足りません。", boostItems)};
    return Of(start ? *start : PacketState{}, BossGone);
}
