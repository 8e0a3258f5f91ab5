// Textures and render targets of GfxState: creation, loading, locking, release.
#include <algorithm>

#include "engine/DdsReader.h"
#include "engine/GfxState.h"
#include "engine/ImageCodec.h"

namespace orb {

namespace {
// Textures use the same side limit as ImageCodec, so an image that decodes within its limit also
// passes ValidSize.
constexpr int kMaxTextureSide = ImageCodec::kMaxSide;

// Both sides must be in 1..kMaxTextureSide, so a size such as 0x64 fails here before the device is
// asked.
bool ValidSize(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxTextureSide && h <= kMaxTextureSide;
}
}  // namespace

// Handle 0 is the null handle, and handles are record addresses. An unknown or already freed
// handle also gives null, so the public calls below ignore such handles instead of touching freed
// memory.
TextureRec* GfxState::FindTexture(HTEXTURE tex) const {
    if (tex == 0)
        return nullptr;
    auto it = textures_.find(tex);
    return it == textures_.end() ? nullptr : it->second.get();
}

TargetRec* GfxState::FindTarget(HTARGET target) const {
    if (target == 0)
        return nullptr;
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second.get();
}

// The record's address becomes its handle, and the map takes ownership. The handle stays valid
// until ReleaseTexture erases the record.
HTEXTURE GfxState::AddTexture(std::unique_ptr<TextureRec> rec) {
    const auto handle = reinterpret_cast<HTEXTURE>(rec.get());
    textures_.emplace(handle, std::move(rec));
    return handle;
}

// Forgets the texture everywhere the batch state could still point at it.
void GfxState::ReleaseTexture(TextureRec* rec) {
    // A queued batch may still sample this texture, so it is drawn first. Clearing tex_ and
    // texRec_ afterwards makes the next batch bind its textures again instead of reusing a pointer
    // to a freed record.
    if (rec == texRec_ || rec == tex2Rec_) {
        Flush();
        if (rec == texRec_) {
            texRec_ = nullptr;
            tex_ = 0;
        }
        if (rec == tex2Rec_) {
            tex2Rec_ = nullptr;
            tex2_ = 0;
        }
    }
    // A target's colour texture is left to DestroyTarget in TargetFree, so only its record is
    // dropped here.
    if (!rec->target)
        device_->DestroyTexture(rec->id);
    // Erasing destroys the record, so rec must not be used after this line.
    textures_.erase(reinterpret_cast<HTEXTURE>(rec));
}

// ---- Textures ------------------------------------------------------------------------------------

HTEXTURE GfxState::TextureCreate(int width, int height) {
    // When Init has not run (ready_ false) or the size is invalid, the device is not called and id
    // stays 0, which takes the same error path as a device failure.
    backend::TextureId id =
        ready_ && ValidSize(width, height) ? device_->CreateTexture(width, height, nullptr, false) : 0;
    if (id == 0) {
        Error("Can't create texture");
        return 0;
    }
    // imageWidth and imageHeight stay 0, so TextureGetWidth(tex, true) returns 0 for a texture
    // made here.
    auto rec = std::make_unique<TextureRec>();
    rec->id = id;
    rec->width = width;
    rec->height = height;
    return AddTexture(std::move(rec));
}

HTEXTURE GfxState::TextureLoad(const void* data, std::size_t size, bool mipmap, std::string_view source) {
    auto rec = std::make_unique<TextureRec>();
    // Only DDS data is read in this function; other data goes to ImageCodec and, once decoded, to
    // TextureFromPixels, which makes its own record.
    if (ready_ && DdsReader::IsDds(data, size)) {
        DdsImage dds;
        if (DdsReader::Read(data, size, dds)) {
            rec->width = rec->imageWidth = dds.width;
            rec->height = rec->imageHeight = dds.height;
            if (dds.compressed) {
                // Compressed textures stay unlockable whichever way the device stores them.
                rec->compressed = true;
                // When the device lacks compressed support or its upload fails, id is still 0, so
                // the blocks are decompressed to ARGB and uploaded as an ordinary texture;
                // compressed stays true either way.
                if (device_->SupportsCompressed())
                    rec->id = device_->CreateCompressedTexture(dds.width, dds.height, dds.format, dds.blocks.data(),
                                                               dds.blocks.size());
                if (rec->id == 0) {
                    std::vector<std::uint32_t> argb;
                    DdsReader::Decompress(dds, argb);
                    rec->id = device_->CreateTexture(dds.width, dds.height, argb.data(), mipmap);
                }
            } else {
                rec->id = device_->CreateTexture(dds.width, dds.height, dds.pixels.data(), mipmap);
            }
        }
    } else if (ready_) {
        std::vector<std::uint32_t> argb;
        int w = 0, h = 0;
        if (ImageCodec::Decode(data, size, argb, w, h))
            return TextureFromPixels(argb.data(), w, h, mipmap, source);
    }
    // Reached on a failed DDS read or upload, on data that is neither DDS nor decodable, and
    // before Init; each reports one error naming source.
    if (rec->id == 0) {
        TextureError(source);
        return 0;
    }
    return AddTexture(std::move(rec));
}

HTEXTURE GfxState::TextureFromPixels(const std::uint32_t* argb, int width, int height, bool mipmap,
                                     std::string_view source) {
    auto rec = std::make_unique<TextureRec>();
    // Null pixels, a bad size or no ready device leave id at 0 and report the same error as
    // TextureLoad.
    if (ready_ && argb && ValidSize(width, height)) {
        rec->width = rec->imageWidth = width;
        rec->height = rec->imageHeight = height;
        rec->id = device_->CreateTexture(width, height, argb, mipmap);
    }
    if (rec->id == 0) {
        TextureError(source);
        return 0;
    }
    return AddTexture(std::move(rec));
}

void GfxState::TextureFree(HTEXTURE tex) {
    TextureRec* rec = FindTexture(tex);
    // A target's texture goes with its target (Target_Free).
    if (!rec || rec->target)
        return;
    ReleaseTexture(rec);
}

// With image true this returns the loaded file's width, else the texture's own; textures from
// TextureCreate and targets return 0 for the image width.
int GfxState::TextureGetWidth(HTEXTURE tex, bool image) const {
    const TextureRec* rec = FindTexture(tex);
    if (!rec)
        return 0;
    return image ? rec->imageWidth : rec->width;
}

int GfxState::TextureGetHeight(HTEXTURE tex, bool image) const {
    const TextureRec* rec = FindTexture(tex);
    if (!rec)
        return 0;
    return image ? rec->imageHeight : rec->height;
}

std::uint32_t* GfxState::TextureLock(HTEXTURE tex, bool readonly, int left, int top, int width, int height) {
    TextureRec* rec = FindTexture(tex);
    // Compressed is tested before locked, so a compressed texture returns null without an error
    // even when asked twice.
    if (rec && rec->compressed)
        return nullptr;  // not a 32-bit format: no lock, no error
    if (!rec || rec->locked) {
        Error("Can't lock texture");
        return nullptr;
    }
    // A zero width or height locks the whole texture. Otherwise the rectangle must fit: on a
    // 256-wide texture, left 200 with width 64 fails because 200 > 256 - 64 = 192, a form that
    // cannot overflow as left + width could.
    backend::ClipRect r{0, 0, rec->width, rec->height};
    if (width != 0 && height != 0) {
        if (left < 0 || top < 0 || width < 0 || height < 0 || left > rec->width - width || top > rec->height - height) {
            Error("Can't lock texture");
            return nullptr;
        }
        r = {left, top, width, height};
    }
    // A target's pixels change with every scene drawn into it, so its copy is always fresh.
    if (rec->cpu.empty() || rec->target) {
        // The copy always covers the whole texture, whatever rectangle is asked for, so later
        // locks of other rectangles reuse it.
        rec->cpu.resize(static_cast<std::size_t>(rec->width) * rec->height);
        // Draws still queued in the batch must reach the target before its pixels are read back.
        if (rec->target)
            Flush();
        if (!device_->ReadTexture(rec->id, rec->cpu.data())) {
            // After a failed read the buffer is freed, so the next lock reads again instead of
            // using a zeroed copy.
            rec->cpu.clear();
            rec->cpu.shrink_to_fit();
            Error("Can't lock texture");
            return nullptr;
        }
    }
    rec->locked = true;
    rec->lockReadonly = readonly;
    rec->lockRect = r;
    // The pointer is to the rectangle's top-left pixel inside the full-width copy, so rows lie
    // rec->width pixels apart. For x 10 and y 2 on a 256-wide texture, the offset is 2*256 + 10 =
    // 522.
    return rec->cpu.data() + static_cast<std::size_t>(r.y) * rec->width + r.x;
}

void GfxState::TextureUnlock(HTEXTURE tex) {
    TextureRec* rec = FindTexture(tex);
    if (!rec || !rec->locked)
        return;
    rec->locked = false;
    // Only a writable lock uploads, and it sends only the locked rectangle, with the full row
    // pitch.
    if (!rec->lockReadonly) {
        // Quads already queued with this texture were drawn with its old pixels.
        if (rec == texRec_ || rec == tex2Rec_)
            Flush();
        const backend::ClipRect& r = rec->lockRect;
        device_->UpdateTexture(rec->id, r.x, r.y, r.w, r.h,
                               rec->cpu.data() + static_cast<std::size_t>(r.y) * rec->width + r.x, rec->width);
    }
    // A target's copy is dropped so that its next lock reads it back, while other textures keep
    // theirs.
    if (rec->target) {
        rec->cpu.clear();
        rec->cpu.shrink_to_fit();
    }
}

// ---- Render targets ------------------------------------------------------------------------------

HTARGET GfxState::TargetCreate(int width, int height, bool zbuffer) {
    backend::CreatedTarget made;
    if (ready_ && ValidSize(width, height))
        made = device_->CreateTarget(width, height, zbuffer);
    if (made.target == 0) {
        // depthFailed lets the error tell a depth-buffer failure apart from a colour-texture
        // failure.
        Error(made.depthFailed ? "Can't create render target depth buffer" : "Can't create render target texture");
        return 0;
    }
    auto tex = std::make_unique<TextureRec>();
    tex->id = made.texture;
    tex->width = width;
    tex->height = height;
    tex->target = true;
    auto target = std::make_unique<TargetRec>();
    target->id = made.target;
    target->width = width;
    target->height = height;
    target->depth = zbuffer;
    // The colour texture is registered in textures_ like any other, so it can be bound and locked
    // through TargetGetTexture; its handle is its record's address, hence the cast back.
    target->texture = reinterpret_cast<TextureRec*>(AddTexture(std::move(tex)));
    const auto handle = reinterpret_cast<HTARGET>(target.get());
    targets_.emplace(handle, std::move(target));
    return handle;
}

void GfxState::TargetFree(HTARGET target) {
    TargetRec* rec = FindTarget(target);
    if (!rec)
        return;
    // Queued primitives may draw into this target or sample its texture, so the batch goes out
    // before either is destroyed.
    Flush();
    if (rec == target_) {
        // Freed while current: drawing falls back to the screen.
        target_ = nullptr;
        // Clip and view reset to the full screen. With a scene open the device switches to the
        // screen at once, so the rest of that scene draws there.
        clip_ = {0, 0, config_.width, config_.height};
        view_ = {};
        if (sceneOpen_)
            device_->BeginTarget(0);
    }
    // The target flag makes ReleaseTexture drop only the record, so the device texture is left to
    // DestroyTarget.
    ReleaseTexture(rec->texture);
    device_->DestroyTarget(rec->id);
    targets_.erase(target);
}

HTEXTURE GfxState::TargetGetTexture(HTARGET target) const {
    const TargetRec* rec = FindTarget(target);
    return rec ? reinterpret_cast<HTEXTURE>(rec->texture) : 0;
}

}  // namespace orb
