// Helpers for the store tests: a temporary folder that cleans itself up, whole-file reads and
// writes, and writing a StoreValue through the typed setters.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValue.h"

namespace Brisela::Platform::Testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    // Names of the entries directly inside, sorted.
    std::vector<std::string> List() const;

  private:
    std::filesystem::path _path;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

void Put(KeyValueStore& store, const std::string& key, const StoreValue& value);

// Permissions mean nothing to root, so tests of unwritable files skip when run as root.
bool RunningAsRoot();

}  // namespace Brisela::Platform::Testing
