#pragma once

#include <array>
#include <cstddef>

/// Factors that independent effects put on one number; each effect owns a slot, and 1 means no effect.
template <class Slot>
class RateTable
{
public:
    RateTable() { _rates.fill(1); }

    float& operator[](Slot slot) { return _rates.at(static_cast<size_t>(slot)); }
    float operator[](Slot slot) const { return _rates.at(static_cast<size_t>(slot)); }

    /// All slots multiplied in slot order.
    float Product() const
    {
        float product = 1;
        for (float rate : _rates)
            product *= rate;
        return product;
    }

private:
    std::array<float, static_cast<size_t>(Slot::NUM)> _rates;
};
