#pragma once

namespace check
{
class ContentCheck;

/// Reports every class that the content names by text and that is missing, or not of the base that its creator needs.
void CheckClassNames(ContentCheck& content);
} // namespace check
