/*
 * Reads a colour from hexadecimal text and writes it back, with each channel held as a byte on the
 * way.
 */
#include "engine/math/Color.h"

#include "engine/object/Log.h"
#include "engine/object/Reflect.h"

#include <charconv>

REFLECT(engine::Color, void, FIELDS(r, g, b, a));

namespace engine
{
std::optional<Color> Color::Parse(std::string_view text)
{
    if (text.starts_with('#'))
        text.remove_prefix(1);
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing must stop exactly at the end, so "12345G" is refused for its last character.
    if ((text.size() != 6 && text.size() != 8) || std::from_chars(text.data(), end, bits, 16).ptr != end)
        return std::nullopt;
    // Six digits move up a byte to make room for full opacity: FF8000 becomes FF8000FF.
    if (text.size() == 6)
        bits = bits << 8 | 0xFF;
    return FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

std::string Color::ToHex() const
{
    // Clamping first keeps each channel to two digits; 0.5 gives 127.5, which rounds to 128, or
    // "80".
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return Format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}
} // namespace engine
