#pragma once

#include "app/billing/NativeRecords.h"
#include "app/kits/NativeText.h"

#include <algorithm>
#include <vector>

/// Builds one result block of the billing library on the C heap.
template <class Meta, class Content>
class ResultBlock
{
public:
    Meta MetaRecord{};
    std::vector<Content> Contents;

    /// A copy that the block will own.
    const char* Text(const std::string& text)
    {
        return static_cast<char*>(_Texts.emplace_back(native_text::Give(text)));
    }

    /// The block, which is now the receiver's to free.
    void* Release()
    {
        const orsk::native::Header header{static_cast<void**>(std::calloc(_Texts.size(), sizeof(void*))),
                                          sizeof(orsk::native::Header),
                                          sizeof(Meta),
                                          sizeof(Content),
                                          static_cast<uint32_t>(Contents.size()),
                                          static_cast<uint32_t>(_Texts.size()),
                                          {}};
        std::ranges::copy(_Texts, header.dataBlock);
        _Texts.clear();

        auto* block = static_cast<char*>(std::malloc(sizeof header + sizeof(Meta) + sizeof(Content) * Contents.size()));
        std::memcpy(block, &header, sizeof header);
        std::memcpy(block + sizeof header, &MetaRecord, sizeof(Meta));
        for (size_t index = 0; index < Contents.size(); ++index)
            std::memcpy(block + sizeof header + sizeof(Meta) + index * sizeof(Content), &Contents[index],
                        sizeof(Content));
        return block;
    }

private:
    std::vector<void*> _Texts;
};
