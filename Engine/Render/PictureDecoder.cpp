/*
 * Supplies the decoder used when none is installed, which fills in just a texture's width and
 * height from the file header and leaves its pixels untouched.
 */
#include "Engine/Render/PictureDecoder.h"

#include "Engine/Render/PictureHeader.h"

namespace Engine {
namespace {

HeaderPictureDecoder headerDecoder;

}  // namespace

PictureDecoder& PictureDecoder::Current() {
    return ScopedCurrent<PictureDecoder>::InstalledOr(headerDecoder);
}

bool HeaderPictureDecoder::Decode(Texture& texture) {
    auto size = ReadPictureSize(texture.file);
    if (!size) return false;
    texture.width = size->width;
    texture.height = size->height;
    return true;
}

}  // namespace Engine
