/*
 * Creates, fills and frees the GL objects behind textures, render targets, meshes and draw lists.
 * Bitmaps arrive top row first with plain alpha; uploading flips them and multiplies the alpha in,
 * while reading a target back undoes only the flip. Drawing into a target goes through Bind, the
 * draw calls and then Resolve, after which its texture shows the result. Destructors free ids only
 * while their context is current, because in a later context the same numbers may name other
 * objects. Bindings changed on the way are not restored.
 */
#include "engine/render/gl/Resources.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl
{
namespace resources
{
constexpr int Channels = 4;

// Attaches to whichever framebuffer is bound at the time. With samples at 0 the storage is an
// ordinary one, with a single sample to a pixel.
GLuint AttachBuffer(GLenum attachment, GLenum format, int samples, int width, int height)
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

// Leaves the layout and both buffers bound, which the Fill and Attribute calls that follow rely
// on. The layout itself remembers the index buffer; the vertex buffer is recorded only by each
// Attribute call.
void CreateLayout(GLuint& layout, std::array<GLuint, 2>& buffers)
{
    glGenVertexArrays(1, &layout);
    glGenBuffers(2, buffers.data());
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
}

// The vertex type gives the stride, and the offset counts bytes into the bound buffer. A
// normalized byte of 255 reaches the shader as 1.0; without that, a byte of 7 arrives as 7.0, as a
// joint number must.
template <class Vertex>
void Attribute(GLuint index, int count, GLenum type, bool normalized, size_t offset)
{
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

template <class T>
void Fill(GLenum kind, const std::vector<T>& values, GLenum usage)
{
    glBufferData(kind, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), usage);
}
} // namespace resources

DeviceTexture::DeviceTexture(int width, int height, bool repeat, bool mipmaps)
    : Width(std::max(1, width)), Height(std::max(1, height)), _hasMipmaps(mipmaps)
{
    glGenTextures(1, &Id);
    glBindTexture(GL_TEXTURE_2D, Id);
    // Reserves the storage without giving the pixels a value. Where mipmaps are asked for, the
    // smaller levels do not exist until RefreshMipmaps has run, and the texture cannot be sampled
    // properly before that.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

DeviceTexture::~DeviceTexture()
{
    if (IsUsable())
        glDeleteTextures(1, &Id);
}

// Takes the rows from firstRow up to but not including endRow, counted from the top, and clamps
// them to the bitmap; an empty range does nothing. The bitmap must be as high as the texture,
// since the place is reckoned from the texture's height. At a height of 100, rows 10 to 29 fill
// device rows 70 to 89, with row 29 going to 70.
void DeviceTexture::Upload(const Bitmap& bitmap, int firstRow, int endRow)
{
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, bitmap.Height);
    if (firstRow >= endRow || bitmap.Width <= 0)
        return;

    // The device counts rows from the bottom, and filters cleanly only with the alpha multiplied in.
    Bitmap rows(bitmap.Width, endRow - firstRow);
    for (int y = 0; y < rows.Height; ++y)
    {
        const uint8_t* source = bitmap.At(0, endRow - 1 - y);
        uint8_t* target = rows.At(0, y);
        for (int x = 0; x < rows.Width; ++x, source += resources::Channels, target += resources::Channels)
        {
            // Adding 127 rounds to the nearest value: 50 at an alpha of 100 is 19.6 and becomes
            // 20, not 19.
            for (int channel = 0; channel < 3; ++channel)
                target[channel] = static_cast<uint8_t>((source[channel] * source[3] + 127) / 255);
            target[3] = source[3];
        }
    }
    glBindTexture(GL_TEXTURE_2D, Id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, Height - endRow, rows.Width, rows.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.Pixels.data());
    RefreshMipmaps();
}

void DeviceTexture::RefreshMipmaps()
{
    if (!_hasMipmaps)
        return;
    glBindTexture(GL_TEXTURE_2D, Id);
    glGenerateMipmap(GL_TEXTURE_2D);
}

Target::Target(int width, int height, int samples, bool mipmaps) : DeviceTexture(width, height, false, mipmaps)
{
    glGenFramebuffers(1, &_textureFrame);
    glBindFramebuffer(GL_FRAMEBUFFER, _textureFrame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Id, 0);
    if (samples > 0)
    {
        glGenFramebuffers(1, &_sampledFrame);
        glBindFramebuffer(GL_FRAMEBUFFER, _sampledFrame);
        _sampledColor = resources::AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, Width, Height);
    }
    // Goes to the framebuffer bound last, which is the sampled one if there is one and the
    // texture's otherwise. Its sample count must equal that of the colour beside it, or the
    // framebuffer would be incomplete.
    _depth = resources::AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples, Width, Height);
}

Target::~Target()
{
    // Frees the framebuffers and renderbuffers only; the base destructor, which runs next, frees
    // the texture.
    if (IsUsable())
        ReleaseBuffers();
}

void Target::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _sampledFrame ? _sampledFrame : _textureFrame);
}

void Target::Resolve()
{
    if (_sampledFrame)
    {
        // A blit is clipped by the scissor, so a rectangle left over from drawing would keep the
        // rest of the texture out of date. The test stays off afterwards.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sampledFrame);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _textureFrame);
        glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Has to follow the blit, as the smaller levels are computed from the full-size one.
    RefreshMipmaps();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _textureFrame);
}

// GL ignores an id of 0, so this also suits a target without samples and may run twice. Setting
// the ids to 0 means that a later Bind would choose the context's default framebuffer, so Read and
// Resolve must come first.
void Target::ReleaseBuffers()
{
    glDeleteFramebuffers(1, &_textureFrame);
    glDeleteFramebuffers(1, &_sampledFrame);
    glDeleteRenderbuffers(1, &_sampledColor);
    glDeleteRenderbuffers(1, &_depth);
    _textureFrame = _sampledFrame = _sampledColor = _depth = 0;
}

Bitmap Target::Read()
{
    Resolve();
    Bitmap upsideDown(Width, Height);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.Pixels.data());
    Bitmap bitmap(Width, Height);
    // GL hands over the bottom row first: with a height of 3, rows 0, 1 and 2 come from 2, 1 and
    // 0.
    for (int y = 0; y < Height; ++y)
        std::copy_n(upsideDown.At(0, Height - 1 - y), Width * resources::Channels, bitmap.At(0, y));
    return bitmap;
}

DeviceMesh::DeviceMesh(const MeshGeometry& geometry) : _indexCount(static_cast<GLsizei>(geometry.Indices.size()))
{
    using resources::Attribute;
    resources::CreateLayout(_layout, _buffers);
    resources::Fill(GL_ARRAY_BUFFER, geometry.Vertices, GL_STATIC_DRAW);
    resources::Fill(GL_ELEMENT_ARRAY_BUFFER, geometry.Indices, GL_STATIC_DRAW);
    Attribute<MeshVertex>(0, 3, GL_FLOAT, false, offsetof(MeshVertex, Position));
    Attribute<MeshVertex>(1, 3, GL_FLOAT, false, offsetof(MeshVertex, Normal));
    Attribute<MeshVertex>(2, 2, GL_FLOAT, false, offsetof(MeshVertex, Uv));
    Attribute<MeshVertex>(3, 4, GL_UNSIGNED_BYTE, true, offsetof(MeshVertex, Tint));
    // Reads four bytes in a row starting at Joint, so the members for outline, lit and glossy must
    // directly follow it in that order.
    Attribute<MeshVertex>(4, 4, GL_UNSIGNED_BYTE, false, offsetof(MeshVertex, Joint));
}

DeviceMesh::~DeviceMesh()
{
    if (!IsUsable())
        return;
    glDeleteVertexArrays(1, &_layout);
    glDeleteBuffers(2, _buffers.data());
}

void DeviceMesh::Draw() const
{
    glBindVertexArray(_layout);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
}

// The layout is set up once, on buffers that are still empty. That works because attributes refer
// to the buffer and not to its storage, which Upload replaces.
DeviceList::DeviceList()
{
    using resources::Attribute;
    resources::CreateLayout(_layout, _buffers);
    Attribute<DrawVertex>(0, 3, GL_FLOAT, false, offsetof(DrawVertex, Position));
    Attribute<DrawVertex>(1, 2, GL_FLOAT, false, offsetof(DrawVertex, Uv));
    Attribute<DrawVertex>(2, 4, GL_UNSIGNED_BYTE, true, offsetof(DrawVertex, Tint));
}

DeviceList::~DeviceList()
{
    if (!IsUsable())
        return;
    glDeleteVertexArrays(1, &_layout);
    glDeleteBuffers(2, _buffers.data());
}

void DeviceList::Upload(const DrawList& list)
{
    // The layout must be bound before the indices are filled, or they would overwrite the index
    // buffer of whatever mesh was drawn last. Each upload replaces the previous list, so that
    // list's batches must be drawn before it.
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    resources::Fill(GL_ARRAY_BUFFER, list.Vertices(), GL_STREAM_DRAW);
    resources::Fill(GL_ELEMENT_ARRAY_BUFFER, list.Indices(), GL_STREAM_DRAW);
}

void DeviceList::Draw(const DrawList::Batch& batch) const
{
    glBindVertexArray(_layout);
    // The offset is in bytes: a batch that starts at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.FirstIndex * sizeof(uint32_t)));
}
} // namespace engine::gl
