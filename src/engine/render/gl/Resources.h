#pragma once

#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

namespace engine::gl
{
/// Something that lives in one drawing context, and must not be used or freed once that has closed.
class Resource : public DeviceResource
{
public:
    Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    /// Marks every existing resource as lost.
    static void AbandonAll() { ++_currentContext; }
    /// The resource in the slot, unless it is empty or lost.
    template <class T>
    static T* In(const DeviceSlot& slot)
    {
        T* resource = static_cast<T*>(slot.Resource.get());
        return resource && resource->IsUsable() ? resource : nullptr;
    }

    bool IsUsable() const { return _context == _currentContext; }

private:
    static inline int _currentContext = 0;
    int _context = _currentContext;
};

/// A texture on the device.
class DeviceTexture : public Resource
{
public:
    DeviceTexture(int width, int height, bool repeat, bool mipmaps);
    ~DeviceTexture() override;

    void Upload(const Bitmap& bitmap, int firstRow, int endRow);
    /// Brings the smaller copies up to date, if it has any.
    void RefreshMipmaps();

    GLuint Id = 0;
    const int Width;
    const int Height;

private:
    bool _hasMipmaps;
};

/// A texture that can be drawn into, with a depth buffer and, if asked, several samples to a pixel.
class Target : public DeviceTexture
{
public:
    Target(int width, int height, int samples, bool mipmaps = false);
    ~Target() override;

    void Bind() const;
    /// Brings the texture up to date with what was drawn, and leaves it bound for reading.
    void Resolve();
    /// Frees all but the texture; nothing more can be drawn.
    void ReleaseBuffers();
    Bitmap Read();

private:
    GLuint _textureFrame = 0;
    GLuint _sampledFrame = 0;
    GLuint _sampledColor = 0;
    GLuint _depth = 0;
};

/// A mesh's triangles on the device.
class DeviceMesh : public Resource
{
public:
    explicit DeviceMesh(const MeshGeometry& geometry);
    ~DeviceMesh() override;

    void Draw() const;

private:
    GLuint _layout = 0;
    std::array<GLuint, 2> _buffers{};
    GLsizei _indexCount;
};

/// The buffers through which draw lists reach the device.
class DeviceList : public Resource
{
public:
    DeviceList();
    ~DeviceList() override;

    void Upload(const DrawList& list);
    void Draw(const DrawList::Batch& batch) const;

private:
    GLuint _layout = 0;
    std::array<GLuint, 2> _buffers{};
};
} // namespace engine::gl
