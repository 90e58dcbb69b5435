#include "battle/shell/enemy/ShlEm015Beam.h"

void ShlEm015Beam::Init()
{
    ShlBase::Init();
    IsAttach = true;
    Follow();
}

void ShlEm015Beam::Move()
{
    ShlBase::Move();
    Follow();
}

void ShlEm015Beam::Follow()
{
    constexpr float AheadOfMouth = 0.6f;
    if (!IsAttach || !ParentUnit)
        return;
    const Vec3 ahead = ParentUnit->Rotation * Vec3::Forward;
    Position = ParentUnit->Position + ahead * AheadOfMouth;
    Rotation = DispRotation = ParentUnit->Rotation;
}

REFLECT(ShlEm015Beam, ShlBase);
