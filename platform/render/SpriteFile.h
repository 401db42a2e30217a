// Reads a PNG resource into a Sprite (its size now, its pixels when the renderer asks).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace Brisela::Platform {

// Throws ContentError naming `display` when the file is not a readable PNG.
std::unique_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, const std::string& display);

// RGBA8 pixels, top row first; empty when the file cannot be decoded.
std::vector<unsigned char> LoadSpritePixels(const Sprite& sprite, int& width, int& height);

}  // namespace Brisela::Platform
