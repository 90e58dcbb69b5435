// Small components that keep the home's sets moving. Only content names them.
#include "core/Core.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

/// Turns the clouds round the stage.
class HomeCloud : public engine::Component
{
public:
    Ref<engine::Node> trans;
    /// Degrees a second.
    float scrollSpeed = 0.0f;

protected:
    void OnFrame() override { trans->SetLocalRotation(Quat::AngleAxis(engine::Time::Now() * scrollSpeed, Vec3::Up)); }
};

/// Moves the ground's texture under a walking party.
class HomeGroundPlane : public engine::Component
{
public:
    Ref<engine::Renderer> rend;
    /// Texture widths a second.
    float scrollSpeed = 0.0f;

protected:
    void OnFirstFrame() override { rend = GetComponent<engine::Renderer>(); }

    void OnFrame() override
    {
        if (!rend)
            return;
        const float travelled = engine::Time::Now() * scrollSpeed;
        rend->GetMaterial()->SetTextureOffset("_MainTex", {-std::fmod(travelled, 1.0f), 0.0f});
    }
};

/// Lets a background's texture drift, with a slow wobble.
class HomeStageBgScroller : public engine::Component
{
public:
    Vec2 Speed;
    Vec2 SpeedNoise;
    /// The wobble's periods, in seconds.
    Vec2 SpeedNoiseCycle{1.0f, 1.0f};

protected:
    void OnFrame() override
    {
        if (!_Material)
        {
            if (const Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>())
                _Material = renderer->GetMaterial();
        }
        if (!_Material)
            return;
        const auto wobble = [](float cycle) {
            return static_cast<float>(std::sin(engine::Time::Now() * 2.0f * engine::Pi / cycle));
        };
        _UvOffset += Speed * engine::Time::Delta();
        const Vec2 offset =
            _UvOffset + engine::Scale(SpeedNoise, {wobble(SpeedNoiseCycle.x), wobble(SpeedNoiseCycle.y)});
        _Material->SetTextureOffset("_MainTex", {engine::Repeat(offset.x, 1.0f), engine::Repeat(offset.y, 1.0f)});
    }

private:
    Shared<engine::Material> _Material;
    Vec2 _UvOffset;
};

/// Lets a light breathe between two intensities.
class HomeStageLightFader : public engine::Component
{
public:
    /// Seconds from dim to bright.
    float Cycle = 1.0f;
    float IntensityMin = 0.0f;
    float IntensityMax = 0.0f;

protected:
    void OnFrame() override
    {
        if (const Ref<engine::Light> light = GetComponent<engine::Light>())
            light->Intensity =
                engine::Lerp(IntensityMin, IntensityMax, engine::PingPong(engine::Time::Now() / Cycle, 1.0f));
    }
};

/// Sways a camera on three axes and keeps it turned towards a point.
class HomeWalkCamera : public engine::Component
{
public:
    Vec3 LookAt;
    /// The middle of the sway.
    Vec3 Offset;
    /// How fast it turns, per second.
    float Lerp = 0.0f;
    Vec3 CameraMoveMax;
    /// A whole sway takes 4 / this seconds.
    Vec3 CameraMoveTime;
    float CameraMoveHardness = 1.0f;

protected:
    void OnFrame() override
    {
        Vec3 position = Offset;
        for (int axis = 0; axis < 3; ++axis)
        {
            const float phase = engine::Repeat(engine::Time::Now() * CameraMoveTime[axis], 4.0f);
            const float side = phase >= 1.0f && phase <= 3.0f ? 1.0f : -1.0f;
            const float weight = std::pow(std::abs(engine::Repeat(phase, 2.0f) - 1.0f), CameraMoveHardness);
            position[axis] += side * weight * CameraMoveMax[axis];
        }
        const Ref<engine::Node> node = GetNode();
        node->SetLocalPosition(position);
        node->SetRotation(
            engine::Lerp(node->Rotation(), Quat::LookRotation(LookAt - position), Lerp * engine::Time::Delta()));
    }
};

/// Blends a renderer in and out.
class HomeViewChangeFader : public engine::Component
{
public:
    float FadeTime = 1.0f;
    Ref<engine::Renderer> FaderRenderer;

    void StartFade() { _State = true; }
    void EndFade() { _State = false; }
    /// Not called yet: a scene binding that waits for the change fade would ask this.
    bool IsFaded() const { return _State && _Rate == 1.0f; }

    void InstantFade()
    {
        _State = true;
        _SetRate(1.0f);
    }

    void Setup()
    {
        _SetRate(_Rate);
        GetNode()->SetActive(true);
    }

protected:
    void OnFrame() override
    {
        const float rate = engine::MoveTowards(_Rate, _State ? 1.0f : 0.0f, engine::Time::Delta() / FadeTime);
        if (rate != _Rate)
            _SetRate(rate);
    }

private:
    void _SetRate(float rate)
    {
        _Rate = rate;
        const Shared<engine::Material> material = FaderRenderer->GetMaterial();
        material->SetColor("_Color", material->GetColor().WithAlpha(rate));
    }

    bool _State = false;
    float _Rate = 0.0f;
};

REFLECT(HomeCloud, engine::Component, FIELDS(trans, scrollSpeed));
REFLECT(HomeGroundPlane, engine::Component, FIELDS(scrollSpeed));
REFLECT(HomeStageBgScroller, engine::Component, FIELDS(Speed, SpeedNoise, SpeedNoiseCycle));
REFLECT(HomeStageLightFader, engine::Component, FIELDS(Cycle, IntensityMin, IntensityMax));
REFLECT(HomeWalkCamera, engine::Component,
        FIELDS(LookAt, Offset, Lerp, CameraMoveMax, CameraMoveTime, CameraMoveHardness));
REFLECT(HomeViewChangeFader, engine::Component, FIELDS(FadeTime, FaderRenderer),
        METHODS(StartFade, EndFade, InstantFade, Setup));
