// Runs a scenario script on the real game, one JSON step per line:
//   {"frames": N}                 N frames of 1/60 s
//   {"wait": S}                   frames of 1/60 s until S seconds of real time have passed
//   {"click": "PATH"}             click the button at PATH (object names joined by "/")
//   {"tap": "PATH"}               tap the screen point over the object at PATH, through the
//                                 event system, then run one frame
//   {"tap_at": [x, y]}            tap that screen point (pixels from the bottom-left corner)
//   {"bot": N}                    up to N taps of the tapping bot, 12 frames apart
//   {"autoplay": N}               plays N whole levels with the bot, one JSON line per level
//   {"call": {"path": P, "component": T, "method": M}}   call a component's listed method
//   {"set": {"key": K, "int": V}} also "float", "string", "bool"; logical keys of the store
//   {"get": {"key": K, "int": D}} prints {"key": K, "value": V}; D is the default
//   {"print": "PATH"}             prints the object's state as one JSON line
// Blank lines and lines starting with # are skipped. A bad step throws ScenarioError.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Brisela::App {

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScenarioRunner {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ScenarioRunner(std::ostream& out) : _out(out) {}

    // Runs every line of the file; the error names the file and the line.
    void RunFile(const std::string& path);
    void RunLines(std::istream& in, const std::string& name);
    void RunStep(const nlohmann::ordered_json& step);

private:
    std::ostream& _out;
};

}  // namespace Brisela::App
