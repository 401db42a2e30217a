// The probe fixture with a fresh, empty resources root in a temporary folder, and a helper that
// writes content files into it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/content/Resources.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {

class ContentFixture : public ProbeFixture {
protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mt-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
        base = pattern;
        root = base / "resources";
        std::filesystem::create_directories(root);
        Platform::Resources::SetRoot(root);
    }

    void TearDown() override {
        ProbeFixture::TearDown();
        Platform::Resources::SetRoot(MT_SOURCE_RESOURCES);
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }

    // Writes `text` to `relative` (extension included) under the resources root.
    void Write(const std::string& relative, const std::string& text) {
        WriteAt(root / relative, text);
    }

    static void WriteAt(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }

    std::filesystem::path base;  // holds the root and, beside it, files outside the root
    std::filesystem::path root;
};

}  // namespace Brisela::Testing
