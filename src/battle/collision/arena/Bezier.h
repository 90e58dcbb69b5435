#pragma once

/// The point at `t` on the quadratic curve from `start` to `end` that leans towards `control`.
template <class T>
T QuadraticBezier(const T& start, const T& control, const T& end, float t)
{
    return start + (control - start) * (2 * t) + (start - control * 2.0f + end) * (t * t);
}
