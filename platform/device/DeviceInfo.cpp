/*
 * Identifies the device by trying the machine id file, then an id kept in the data folder, and
 * last makes a random one and saves it there for later runs.
 */
#include "platform/device/DeviceInfo.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/device/Application.h"

namespace Brisela::Platform {
namespace {
// Gives an empty string when the file is missing, which sends the caller on.
std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
    std::string id = ReadFirstLine("/etc/machine-id");
    if (!id.empty()) return id;
    std::filesystem::path kept = Application::DataFolder() / "device-id";
    id = ReadFirstLine(kept);
    if (!id.empty()) return id;
    std::random_device rd;
    std::ostringstream made;
    for (int i = 0; i < 4; ++i) made << std::hex << rd();
    id = made.str();
    std::ofstream(kept) << id << "\n";
    return id;
}

}  // namespace Brisela::Platform
