#pragma once

#include "core/Core.h"
#include "net/multi/wire/SocketLib.h"

/// Writes a record's fields to a payload, or reads them from one: fixed widths, big-endian, no counts.
/// A record lists its fields once, `codec(A, B)`, for both directions.
class MessageCodec
{
public:
    /// A writer.
    MessageCodec() = default;
    /// A reader. Fields beyond the payload keep their values and make IsValid false.
    explicit MessageCodec(std::span<const uint8_t> payload) : _Input(payload), _IsReading(true) {}

    template <class... Fields>
    void operator()(Fields&... fields)
    {
        (Visit(fields), ...);
    }

    /// For a count that a peer sent: whether it fits. When it does not, the record is invalid.
    bool CheckCount(size_t count, size_t capacity)
    {
        _IsValid = _IsValid && count <= capacity;
        return _IsValid;
    }

    bool IsValid() const { return _IsValid; }
    /// For a reader: whether every byte of the payload has been read.
    bool IsAtEnd() const { return _Input.empty(); }
    const std::vector<uint8_t>& Written() const { return _Output; }

private:
    template <BitConv::Scalar T>
    void Visit(T& value)
    {
        if (!_IsReading)
        {
            const auto bytes = BitConv::ToBigendianString(value);
            _Output.insert(_Output.end(), bytes.begin(), bytes.end());
        }
        else if (CheckCount(sizeof(T), _Input.size()))
        {
            // A flag is written as 0 or 1 and read as true for any byte but 0.
            value = BitConv::To<T>(_Input, 0);
            _Input = _Input.subspan(sizeof(T));
        }
    }

    void Visit(Vec3& value) { (*this)(value.x, value.y, value.z); }

    template <class T, size_t N>
    void Visit(std::array<T, N>& values)
    {
        for (T& value : values)
        {
            Visit(value);
        }
    }

    template <class T>
        requires requires(T& record, MessageCodec& codec) { record.Fields(codec); }
    void Visit(T& record)
    {
        record.Fields(*this);
    }

    std::vector<uint8_t> _Output;
    std::span<const uint8_t> _Input;
    bool _IsReading = false;
    bool _IsValid = true;
};
