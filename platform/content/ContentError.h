// The error of a malformed content file: names the file, and the object and field where known.
#pragma once

#include <stdexcept>
#include <string>

namespace Brisela::Platform {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& object, const std::string& field,
                 const std::string& problem)
        : std::runtime_error(Format(file, object, field, problem)) {}

    static std::string Format(const std::string& file, const std::string& object,
                              const std::string& field, const std::string& problem) {
        std::string text = file;
        if (!object.empty()) text += ": object \"" + object + "\"";
        if (!field.empty()) text += ": field \"" + field + "\"";
        return text + ": " + problem;
    }
};

}  // namespace Brisela::Platform
