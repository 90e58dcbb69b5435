#pragma once

#include <string>

/// How the kits answer: each message calls a method of a named node, in order, at the start of the next frame.
namespace kit_messages
{

void Send(std::string nodeName, std::string method, std::string text = {});

} // namespace kit_messages
