/*
 * Reads only a sprite's size when it is loaded, and decodes its pixels in a separate call that
 * opens the path stored in the Sprite again, so the Sprite itself holds no pixel data.
 */
#include "platform/render/SpriteFile.h"

#include <stb_image.h>

#include "platform/content/ContentError.h"

namespace Brisela::Platform {

std::unique_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, const std::string& display) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.string().c_str(), &w, &h, &channels))
        throw ContentError(display, "", "", std::string("is not a readable image: ") +
                                                (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    auto sprite = std::make_unique<Sprite>();
    sprite->file = file.string();
    sprite->width = w;
    sprite->height = h;
    return sprite;
}

std::vector<unsigned char> LoadSpritePixels(const Sprite& sprite, int& width, int& height) {
    int channels = 0;
    // Asking for 4 channels makes the decoder expand grey or RGB images, so the file's own channel
    // count goes unused.
    unsigned char* data = stbi_load(sprite.file.c_str(), &width, &height, &channels, 4);
    if (!data) return {};
    std::vector<unsigned char> pixels(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return pixels;
}

}  // namespace Brisela::Platform
