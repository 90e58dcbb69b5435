/*
 * At each update of its animation state, evaluates a curve at the state's normalised time and
 * writes the result to one target: an overlay's colour, a camera's field of view or a sprite's
 * alpha. The target is looked up from the animator's node every time, and if it is missing the
 * update does nothing.
 */
#include "core/Core.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

/// Drives one value of a demo camera from a curve over its animation state.
class StCameraAnimCurve : public engine::StateBehaviour
{
public:
    enum class AminType
    {
        FadeColor,
        FieldOfView,
        FadeColorSprite,
    };

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override
    {
        const float value = m_Curve.Evaluate(state.NormalizedTime);
        switch (m_AnimTipe)
        {
        case AminType::FadeColor: updateAlpha(*animator.GetNode(), value); break;
        case AminType::FieldOfView: updateFieldOfView(*animator.GetNode(), value); break;
        case AminType::FadeColorSprite: updateAlphaSprite(*animator.GetNode(), value); break;
        }
    }

    AminType m_AnimTipe = AminType::FadeColor;
    engine::Curve m_Curve = engine::Curve::EaseInOut(0, 0, 1, 1);

private:
    // Curve values are hundredths of the angle: 0.6 gives a field of view of 60 degrees.
    static constexpr float DegreesPerUnit = 100;

    /// Deepens the red overlay.
    static void updateAlpha(engine::Node& node, float value)
    {
        // The overlay is found by its node name, so renaming "Quad" in the camera's template would
        // stop the fade.
        const auto quad = node.FindDescendant("Quad");
        if (const auto overlay = quad ? quad->GetComponent<engine::Renderer>() : nullptr)
        {
            // Red and alpha share this value. A curve value of 0.5 gives 0.6, and even 0 leaves
            // the overlay at 0.4.
            const float strength = engine::Lerp(0.4f, 0.8f, value);
            overlay->GetMaterial()->SetColor("_Color", {strength, 0, 0, strength});
        }
    }

    static void updateFieldOfView(engine::Node& node, float value)
    {
        if (const auto camera = node.GetComponent<engine::Camera>())
            camera->FieldOfView = value * DegreesPerUnit;
    }

    static void updateAlphaSprite(engine::Node& node, float value)
    {
        // Only alpha is written, so the sprite keeps its own colour.
        if (const auto sprite = node.GetComponentInChildren<engine::SpriteRenderer>())
            sprite->Color.a = value;
    }
};

REFLECT_ENUM(StCameraAnimCurve::AminType, FadeColor, FieldOfView, FadeColorSprite);
REFLECT(StCameraAnimCurve, engine::StateBehaviour, FIELDS(m_AnimTipe, m_Curve));
