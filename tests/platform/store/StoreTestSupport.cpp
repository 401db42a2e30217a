// Temporary folders and file helpers shared by the store tests.
#include "tests/platform/store/StoreTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Brisela::Platform::Testing {

namespace fs = std::filesystem;

// Gives a test a private directory that lasts from construction to destruction, plus whole-file
// access that throws when a file cannot be opened, so a broken setup stops the test at once.
// Clean-up in the destructor goes the other way and ignores failures. Put picks the typed setter
// that matches the alternative held by the variant.
TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "mt-store-XXXXXX").string();
    // mkdtemp overwrites the six X's in this buffer, so pattern holds the real folder name only
    // after the call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    // Tests make folders read-only; give them back so they can be removed.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(_path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A folder is opened up while the iterator stands on it, before increment steps down into
        // it.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_path, ec);
}

std::vector<std::string> TempFolder::List() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this check also catches a path
    // that could not be opened.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void Put(KeyValueStore& store, const std::string& key, const StoreValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

bool RunningAsRoot() {
    return geteuid() == 0;
}

}  // namespace Brisela::Platform::Testing
