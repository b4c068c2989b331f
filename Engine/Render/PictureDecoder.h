#pragma once

#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// Turns a picture file into a texture. The resource store calls it once per picture path; the headless
// decoder reads only the size from the file header, a backend may decode the pixels as well.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // Fills `texture` (whose `file` is set) from its file; false when the file is not a picture it can read.
    virtual bool Decode(Texture& texture) = 0;

    // The decoder the resource store uses now: the one installed with ScopedCurrent, or else the
    // HeaderPictureDecoder.
    static PictureDecoder& Current();
};

// Size from the PNG or JPEG header, no pixels.
class HeaderPictureDecoder : public PictureDecoder {
public:
    bool Decode(Texture& texture) override;
};

}  // namespace Engine
