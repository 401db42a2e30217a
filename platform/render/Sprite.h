// An image resource: a PNG file under resources, loaded by path like any resource. Its pixels
// are read by the renderer; game code compares sprites by identity.
#pragma once

#include <string>

#include "platform/content/Asset.h"

namespace Brisela::Platform {

class Sprite : public Asset {
    MT_TYPE(Sprite, Asset)

public:
    std::string file;  // absolute path of the PNG
    int width = 0;
    int height = 0;
};

}  // namespace Brisela::Platform
