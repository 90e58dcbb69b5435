/*
 * Turns failures into readable messages: an empty handle becomes a thrown logic_error, and a
 * caught exception becomes a line in the error log. Both paths name types through Demangle, and
 * the throwing one also adds the calling functions.
 */
#include "engine/object/Fault.h"

#include "engine/object/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace engine
{
namespace fault_detail
{
constexpr int MaxCallers = 8;

std::string Demangle(const char* symbol)
{
    char* text = abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr);
    std::string name = text ? text : symbol;
    std::free(text);
    return name;
}

std::string DescribeCallers()
{
    // Twice as many frames are captured as are shown, because those without a symbol or with
    // engine:: or std:: names are skipped.
    std::array<void*, MaxCallers * 2> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::string text;
    int shown = 0;
    for (int i = 0; i < count && shown < MaxCallers; ++i)
    {
        Dl_info info{};
        if (!dladdr(frames[i], &info) || !info.dli_sname)
            continue;
        std::string name = Demangle(info.dli_sname);
        name = name.substr(0, name.find('('));
        if (name.starts_with("engine::") || name.find("std::") != std::string::npos)
            continue;
        text += "\n    in " + name;
        ++shown;
    }
    return text;
}
} // namespace fault_detail

std::string TypeName(const std::type_info& type)
{
    return fault_detail::Demangle(type.name());
}

void ThrowEmptyHandle(const std::type_info& pointerType)
{
    std::string name = TypeName(pointerType);
    // The type is that of a pointer, so the name ends in '*': Door* is cut to Door.
    name.pop_back();
    throw std::logic_error("followed an empty handle to " + name + fault_detail::DescribeCallers());
}

void ReportFault(const std::type_info& owner, std::string_view where, const std::exception& fault)
{
    Log::Error("{} ({}): {}", TypeName(owner), where, fault.what());
}
} // namespace engine
