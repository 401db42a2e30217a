// The JSON form of content and of printed object state.
//
// A file holds one of:
//   {"kind": "template", "root": OBJECT}
//   {"kind": "scene", "roots": [OBJECT, ...]}
//   {"kind": "asset", "type": "QVConfig", "fields": {...}}
// OBJECT: {"name", "tag", "layer", "active", "position": [x,y,z], "rotation": [euler degrees],
//          "scale": [x,y,z], "components": [{"type": T, "enabled": b, FIELD: VALUE, ...}],
//          "children": [OBJECT, ...]}; only "name" is required.
// Field values: numbers, booleans, strings, [x,y(,z(,w))] vectors, colours as [r,g,b,a] or
// "#RRGGBB(AA)", rotations as euler degrees, enums as integers, lists as arrays, references as
// null, {"path": "Root/Child"} (an object of this file, from one of its top objects) or
// {"resource": "Folder/Name"}; a reference to a component takes the object's first component of
// the field's type.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Brisela::Platform {

class Asset;
class Component;
class GameObject;
class Scene;
struct FieldSlot;

using Json = nlohmann::ordered_json;

// Reading throws ContentError naming `file`, the object path and the field.
std::unique_ptr<GameObject> ReadTemplate(const Json& document, const std::string& file);
std::unique_ptr<Scene> ReadScene(const Json& document, const std::string& file);
std::unique_ptr<Asset> ReadAsset(const Json& document, const std::string& file);

// One field's value from JSON, for assets and tools (scenario steps); throws std::runtime_error.
void ReadFieldValue(const FieldSlot& slot, const Json& value);

// State for printing: name, active flags, world position, children's names and every
// component's reflected fields.
Json DescribeObject(const GameObject& object);
Json DescribeFields(Component& component);
Json FieldValueToJson(const FieldSlot& slot);

}  // namespace Brisela::Platform
