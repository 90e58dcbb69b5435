#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine
{
/// The C++ name of a type, for messages.
std::string TypeName(const std::type_info& type);

/// Throws for a `Ref` or `Shared` that was followed while empty; the message names the callers.
[[noreturn]] void ThrowEmptyHandle(const std::type_info& pointerType);

void ReportFault(const std::type_info& owner, std::string_view where, const std::exception& fault);

/// The safety net at the edge of a callback: logs what the body throws, and lets the game go on.
template <class Body>
void Guarded(const std::type_info& owner, std::string_view where, Body&& body)
{
    try
    {
        body();
    }
    catch (const std::exception& fault)
    {
        ReportFault(owner, where, fault);
    }
}
} // namespace engine
