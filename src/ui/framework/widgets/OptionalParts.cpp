/*
 * Each setter tests its reference before touching the part, so callers may pass unbound ones; the
 * two number setters format first and leave that test to SetText.
 */
#include "ui/framework/widgets/OptionalParts.h"

#include "engine/platform/TextFormat.h"

namespace parts
{
void Show(const Ref<engine::Node>& part, bool isShown)
{
    if (part)
        part->SetActive(isShown);
}

// Switches the whole node that carries the component, so its other components and children go with
// it.
void Show(const Ref<engine::Component>& part, bool isShown)
{
    if (part)
        part->GetNode()->SetActive(isShown);
}

void SetText(const Ref<engine::Text>& part, std::string text)
{
    if (part)
        part->SetText(std::move(text));
}

void SetNumber(const Ref<engine::Text>& part, int64_t number)
{
    SetText(part, std::to_string(number));
}

void SetFigure(const Ref<engine::Text>& part, int64_t number)
{
    SetText(part, engine::FormatText("{0:#,0}", number));
}

void SetColor(const Ref<engine::Graphic>& part, engine::Color color)
{
    if (part)
        part->Color = color;
}

void SetWidth(const Ref<engine::UiRect>& part, float width)
{
    if (part)
        part->SetWidth(width);
}
} // namespace parts
