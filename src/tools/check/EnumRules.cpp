// An enumeration that content gives by name is resolved as it loads, and a misspelt name fails there; one given by
// number is taken as it stands. A number that names no value of its enumeration is a way of appearing, a skill or a
// kind that the game does not have, and it quietly acts as none.

#include "tools/check/ContentCheck.h"

namespace enum_rules
{

/// The numbers in `json` that `names` lacks: one value, or the items of a list of them.
void CollectUnnamed(const engine::Json& json, const engine::EnumInfo& names, std::set<int64_t>& unnamed)
{
    if (json.IsNumber())
    {
        const int64_t number = json.AsInteger();
        if (std::ranges::none_of(names.Values, [&](const auto& value) { return value.second == number; }))
            unnamed.insert(number);
    }
    for (const engine::Json& item : json.Items())
        CollectUnnamed(item, names, unnamed);
}

/// The enumeration of a field that holds one, or a list of them.
const engine::EnumInfo* EnumOf(const engine::TypeInfo& type)
{
    const engine::TypeInfo* held = &type;
    while ((held->Is == engine::TypeInfo::Kind::List || held->Is == engine::TypeInfo::Kind::Optional) && held->Element)
        held = held->Element;
    return held->Is == engine::TypeInfo::Kind::Enum ? engine::FindEnum(*held->Class) : nullptr;
}

void CheckEnumsAreNamed(check::ContentCheck& content)
{
    content.ForEachRecord([&](const std::string& path, const engine::ClassInfo& info, void* record) {
        for (const engine::ClassInfo* owner = &info; owner; owner = owner->Base)
        {
            for (const engine::FieldInfo& field : owner->Fields)
            {
                const engine::EnumInfo* names = EnumOf(*field.Type);
                if (!names)
                    continue;
                std::set<int64_t> unnamed;
                CollectUnnamed(engine::WriteJson(*field.Type, field.In(record)), *names, unnamed);
                for (const int64_t number : unnamed)
                    content.ReportFamily(path, engine::Format("{}'s {} is {}, which no value of its enumeration has",
                                                              info.Name, field.Name, number));
            }
        }
    });
}

const check::ContentRule enumsAreNamed(CheckEnumsAreNamed);

} // namespace enum_rules
