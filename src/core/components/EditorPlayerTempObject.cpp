#include "core/components/EditorPlayerTempObject.h"

REFLECT(SorvaneLibrary::Internal::EditorPlayerTempObject, engine::Component);

void SorvaneLibrary::Internal::EditorPlayerTempObject::OnCreated()
{
    const auto isNamesake = [this](const auto& other) { return other->GetNode()->Name == GetNode()->Name; };
    if (std::ranges::count_if(engine::Scenes::FindComponents<EditorPlayerTempObject>(), isNamesake) == 1)
        return;
    // Hidden at once, so that the next namesake to wake does not count this one.
    GetNode()->SetActive(false);
    GetNode()->Destroy();
}
