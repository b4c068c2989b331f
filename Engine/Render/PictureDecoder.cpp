#include "Engine/Render/PictureDecoder.h"

#include "Engine/Render/PictureHeader.h"

namespace Engine {
namespace {

HeaderPictureDecoder headerDecoder;
PictureDecoder* currentDecoder = &headerDecoder;

}  // namespace

PictureDecoder& PictureDecoder::Current() {
    return *currentDecoder;
}

void PictureDecoder::SetCurrent(PictureDecoder* decoder) {
    currentDecoder = decoder != nullptr ? decoder : &headerDecoder;
}

bool HeaderPictureDecoder::Decode(Texture& texture) {
    auto size = ReadPictureSize(texture.file);
    if (!size) return false;
    texture.width = size->width;
    texture.height = size->height;
    return true;
}

}  // namespace Engine
