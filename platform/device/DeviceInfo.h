// Facts about the device the app runs on.
#pragma once

#include <string>

namespace Brisela::Platform {

class DeviceInfo {
public:
    // A stable identifier of this device: the OS machine id when there is one, otherwise an
    // identifier made once and kept in the data folder.
    static std::string UniqueIdentifier();
};

}  // namespace Brisela::Platform
