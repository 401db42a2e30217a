/*
 * Builds game objects, scenes and assets from parsed JSON, and turns live fields back into JSON
 * for printing. Templates and scenes go through a reader with two passes: the first builds the
 * object tree and queues each component's JSON, the second fills the fields once the top objects
 * are registered. Both directions are driven by the slots that Reflect lists. A bad value throws
 * an error without a location, and the code reading the file rethrows it with file, object and
 * field. Assets have no object tree, so their fields are filled directly and may refer to
 * resources only.
 */
#include "platform/content/ContentJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {
namespace {

using Resolver = std::function<Object*(const Json& ref, const TypeInfo& type)>;

// A bad value, thrown where the file and field are not known. Code that does know them catches it
// and throws a ContentError with the same text.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes whole numbers as well as fractions, but not numeric strings or booleans.
float Number(const Json& v) {
    if (!v.is_number()) throw Problem("expected a number, got " + v.dump());
    return v.get<float>();
}

// The length must be exactly N: a short array is not padded with zeros and a long one is not cut.
template <int N>
glm::vec<N, float> Vector(const Json& v) {
    if (!v.is_array() || v.size() != N)
        throw Problem("expected an array of " + std::to_string(N) + " numbers, got " + v.dump());
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = Number(v[i]);
    return out;
}

// Takes either an array of four numbers, used as they are, or a hex string scaled to 0..1.
// "#FF8000" gives 1, 128/255 (about 0.502), 0 and alpha 1.
glm::vec4 Colour(const Json& v) {
    if (!v.is_string()) return Vector<4>(v);
    std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) throw Problem("expected a colour \"#RRGGBB(AA)\"");
    if (s[0] != '#') throw Problem("expected a colour \"#RRGGBB(AA)\"");
    // Alpha starts at 1, so the six-digit form is opaque; the eight-digit form overwrites it in
    // the fourth round of the loop.
    glm::vec4 c{0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        // Exactly two hex digits: stoi would also take a sign or leading spaces ("#-10000").
        int byte = 0;
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + i + 2, byte, 16);
        // from_chars stops at the first character that is no digit, so "1G" would pass as 1
        // without the test of `end`. It also accepts a leading minus, hence the sign test.
        if (ec != std::errc() || end != s.data() + i + 2 || s[i] == '-' || s[i] == '+')
            throw Problem("bad hexadecimal digits in colour " + s);
        c[static_cast<int>(k)] = static_cast<float>(byte) / 255.0f;
    }
    return c;
}

// Angles are in degrees, in the order x, y, z. The product turns about z first, then x, then y;
// another order would give a different rotation as soon as two angles are non-zero. [0, 90, 0]
// turns +Z to +X.
glm::quat Euler(const Json& v) {
    glm::vec3 d = glm::radians(Vector<3>(v));
    return glm::angleAxis(d.y, glm::vec3(0, 1, 0)) * glm::angleAxis(d.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(d.z, glm::vec3(0, 0, 1));
}

// Lets a reference to a component be written as the path of its object: if the object itself is
// not of the wanted type, its component of that type is taken. Null means that neither fits.
Object* ResolveRefTarget(Object* found, const TypeInfo& type) {
    if (!found) return nullptr;
    if (type.isInstance(found)) return found;
    if (auto* go = dynamic_cast<GameObject*>(found)) {
        if (Component* c = go->GetComponent(type)) return c;
    }
    return nullptr;
}

// Checks one JSON value against the slot's kind and writes it through `slot.ptr`. The casts rely
// on the kind matching the real type of the field. Lists call this again for each element, so
// lists inside lists work as well.
void ReadValue(const FieldSlot& slot, const Json& v, const Resolver& resolve) {
    switch (slot.kind) {
        case FieldKind::Int: {
            if (!v.is_number_integer()) throw Problem("expected an integer, got " + v.dump());
            int64_t i = v.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
                throw Problem("integer out of 32-bit range: " + v.dump());
            *static_cast<int32_t*>(slot.ptr) = static_cast<int32_t>(i);
            break;
        }
        case FieldKind::UInt: {
            // 4294967295 is the largest value accepted; -1 and 4294967296 are both refused before
            // the cast could wrap them.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
                v.get<int64_t>() > std::numeric_limits<uint32_t>::max())
                throw Problem("expected an unsigned 32-bit integer, got " + v.dump());
            *static_cast<uint32_t*>(slot.ptr) = v.get<uint32_t>();
            break;
        }
        case FieldKind::Float: *static_cast<float*>(slot.ptr) = Number(v); break;
        case FieldKind::Bool:
            if (!v.is_boolean()) throw Problem("expected true or false, got " + v.dump());
            *static_cast<bool*>(slot.ptr) = v.get<bool>();
            break;
        case FieldKind::String:
            if (!v.is_string()) throw Problem("expected a string, got " + v.dump());
            *static_cast<std::string*>(slot.ptr) = v.get<std::string>();
            break;
        case FieldKind::Vec2: *static_cast<glm::vec2*>(slot.ptr) = Vector<2>(v); break;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(slot.ptr) = Vector<3>(v); break;
        case FieldKind::Vec4: *static_cast<glm::vec4*>(slot.ptr) = Colour(v); break;
        case FieldKind::Quat: *static_cast<glm::quat*>(slot.ptr) = Euler(v); break;
        case FieldKind::Enum:
            if (!v.is_number_integer()) throw Problem("expected an integer, got " + v.dump());
            // Enums are read as numbers, not names, and the slot's own setter converts to the
            // field's enum type.
            slot.enumSet(slot.ptr, v.get<int64_t>());
            break;
        case FieldKind::Ref: {
            auto* ref = static_cast<RefBase*>(slot.ptr);
            // Handled before the resolver is looked at, so a reference can be cleared even where
            // none can be set.
            if (v.is_null()) {
                ref->Reset();
                break;
            }
            if (!v.is_object() || (!v.contains("path") && !v.contains("resource")))
                throw Problem("expected null, {\"path\": ...} or {\"resource\": ...}");
            if (!resolve) throw Problem("references cannot be set here");
            Object* target = resolve(v, *slot.refType);
            // A path or resource that leads nowhere is an error; only an explicit null leaves the
            // reference empty.
            if (!target)
                throw Problem("no " + slot.refType->name + " at " + v.dump());
            ref->Reset(target);
            break;
        }
        case FieldKind::List: {
            if (!v.is_array()) throw Problem("expected an array, got " + v.dump());
            // The JSON array sets the new length, so a default or template list is replaced, not
            // appended to. Resizing comes first because Element needs the elements to exist.
            slot.listResize(slot.ptr, v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                try {
                    ReadValue(slot.Element(i), v[i], resolve);
                } catch (const Problem& p) {
                    // Each level of nesting adds its index in front, so a bad value in a list of
                    // lists reads "element 1: element 0: ..." from the outside in.
                    throw Problem("element " + std::to_string(i) + ": " + p.what());
                }
            }
            break;
        }
    }
}

// Reads one file's objects in two passes: structure, then fields (so that references to any
// object of the file resolve).
class FileReader {
public:
    explicit FileReader(std::string file) : _file(std::move(file)) {}

    // Builds one object with its components and children, and returns it detached, with the
    // component fields still unread. `parentPath` is empty for a top object and locates errors
    // until the object's own name is known.
    std::unique_ptr<GameObject> ReadObject(const Json& j, const std::string& parentPath) {
        if (!j.is_object()) throw ContentError(_file, parentPath, "", "an object must be a JSON object");
        std::unique_ptr<GameObject> object;
        std::string name;
        if (j.contains("template")) {
            // An instance of another template: a copy of it, then this entry's changes.
            const Json& source = j["template"];
            if (!source.is_string())
                throw ContentError(_file, parentPath, "template", "expected a resource path");
            auto* templ = Resources::Load<GameObject>(source.get<std::string>());
            if (!templ)
                throw ContentError(_file, parentPath, "template",
                                   "no template at \"" + source.get<std::string>() + "\"");
            object = CloneDetached(*templ);
            // The template's name stands unless this entry gives its own.
            name = object->name();
        }
        if (j.contains("name")) {
            if (!j["name"].is_string())
                throw ContentError(_file, parentPath, "name", "a name must be a string");
            name = j["name"].get<std::string>();
        } else if (!object) {
            throw ContentError(_file, parentPath, "name", "every object needs a string name");
        }
        // The path names this object in later errors and is passed on as the parent path of its
        // children, as in "Hud/Bar/Fill".
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (!object) object = std::make_unique<GameObject>(name);
        object->set_name(name);
        // A missing key leaves the default or the template's value alone. JSON library errors are
        // caught as well, because get<std::string>() on a number throws one of those and not a
        // Problem.
        auto field = [&](const char* key, auto&& apply) {
            if (!j.contains(key)) return;
            try {
                apply(j[key]);
            } catch (const Problem& p) {
                throw ContentError(_file, path, key, p.what());
            } catch (const nlohmann::json::exception& e) {
                throw ContentError(_file, path, key, e.what());
            }
        };
        // An unknown member is an error, so a misspelt "postion" stops the load instead of being
        // ignored.
        for (auto& [key, value] : j.items()) {
            static const char* known[] = {"name",     "tag",   "layer",      "active",
                                          "position", "rotation", "scale", "components",
                                          "children", "template"};
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) throw ContentError(_file, path, key, "unknown member");
        }
        field("tag", [&](const Json& v) { object->set_tag(v.get<std::string>()); });
        field("layer", [&](const Json& v) {
            // get<int> would take 1.5 or true without a word.
            if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                v.get<int64_t>() > std::numeric_limits<int32_t>::max())
                throw Problem("expected an integer, got " + v.dump());
            object->set_layer(v.get<int>());
        });
        field("active", [&](const Json& v) {
            if (!v.is_boolean()) throw Problem("expected true or false");
            object->SetActive(v.get<bool>());
        });
        // These three are relative to the parent, which is attached only after this function has
        // returned.
        field("position", [&](const Json& v) { object->transform()->SetLocalPosition(Vector<3>(v)); });
        field("rotation", [&](const Json& v) { object->transform()->SetLocalRotation(Euler(v)); });
        field("scale", [&](const Json& v) { object->transform()->SetLocalScale(Vector<3>(v)); });

        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) throw ContentError(_file, path, "components", "expected an array");
            for (const Json& c : list) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw ContentError(_file, path, "components", "each component needs a \"type\"");
                std::string typeName = c["type"].get<std::string>();
                // The name must be registered and derive from Component, so an asset type is
                // refused here.
                const TypeInfo* type = TypeRegistry::Find(typeName);
                if (!type || !type->IsA(Component::StaticType()))
                    throw ContentError(_file, path, "type", "unknown component type \"" + typeName + "\"");
                // On a template instance, an entry of a type it has changes that component.
                Component* component = object->GetComponent(*type);
                // Without a template, each entry adds a component, so two entries of one type make
                // two. Transform is the exception: the object's existing one is filled in. With a
                // template, an entry adds a component only if the object has none of that type.
                if (!component || (!j.contains("template") && typeName != "Transform"))
                    component = object->AddComponent(*type);
                if (!component)
                    throw ContentError(_file, path, "type", "cannot create \"" + typeName + "\"");
                // The queue keeps a pointer into the JSON document, so the document must stay
                // alive and unchanged until ReadFields is done.
                _pending.push_back({component, &c, path});
            }
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) throw ContentError(_file, path, "children", "expected an array");
            // Children are built depth first by the same function, so their components are queued
            // after those of this object.
            for (const Json& child : list) object->AddDetachedChild(ReadObject(child, path));
        }
        return object;
    }

    // Must be called for each top object before ReadFields, because paths are looked up only among
    // these. The reader does not own them.
    void AddTop(GameObject* top) { _tops.push_back(top); }

    // Second pass: every component's fields.
    void ReadFields() {
        Resolver resolve = [&](const Json& ref, const TypeInfo& type) -> Object* {
            // "resource" wins if a reference has both keys. ReadValue has made sure that at least
            // one is there, so the code below can read "path" without testing for it.
            if (ref.contains("resource")) {
                if (!ref["resource"].is_string()) throw Problem("a resource path must be a string");
                return Resources::Load(ref["resource"].get<std::string>(), type);
            }
            if (!ref["path"].is_string()) throw Problem("a path must be a string");
            return ResolveRefTarget(FindInFile(ref["path"].get<std::string>()), type);
        };
        for (auto& p : _pending) {
            // The slots point into one component, so the list is built anew for each.
            FieldList fields;
            p.component->Reflect(fields);
            for (auto& [key, value] : p.json->items()) {
                if (key == "type") continue;
                // "enabled" belongs to the component itself and goes through SetEnabled, so it is
                // handled before the search among the reflected fields.
                if (key == "enabled") {
                    if (!value.is_boolean())
                        throw ContentError(_file, p.path, key, "expected true or false");
                    p.component->SetEnabled(value.get<bool>());
                    continue;
                }
                const FieldSlot* slot = fields.Find(key);
                // Slots marked `stateOnly` cannot be set from content and are reported like a
                // field that does not exist.
                if (!slot || slot->stateOnly)
                    throw ContentError(_file, p.path, key,
                                       "no such field in " + p.component->type().name);
                try {
                    ReadValue(*slot, value, resolve);
                } catch (const ContentError&) {
                    // This error already names its own file and field. It is also a
                    // std::exception, so without this earlier handler the next one would wrap it
                    // in a second location.
                    throw;
                } catch (const std::exception& e) {
                    throw ContentError(_file, p.path, key, e.what());
                }
            }
        }
    }

    // Splits at the first slash: "Hud/Bar/Fill" looks for a top object "Hud" and asks it for
    // "Bar/Fill". The first top with a matching name decides, even if a later one of the same name
    // has the child.
    GameObject* FindInFile(const std::string& path) const {
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* top : _tops)
            if (top->name() == first)
                return slash == std::string::npos ? top : top->FindChild(path.substr(slash + 1));
        return nullptr;
    }

    const std::string& file() const { return _file; }

private:
    // One component waiting for the second pass. Component and JSON are borrowed; the path is a
    // copy, kept for error messages.
    struct Pending {
        Component* component;
        const Json* json;
        std::string path;
    };
    std::string _file;
    std::vector<GameObject*> _tops;
    std::vector<Pending> _pending;
};

void ExpectKind(const Json& document, const std::string& file, const char* kind) {
    // A "kind" that is not a string simply compares unequal, so it gives the same error as a
    // missing or different one.
    if (!document.is_object() || !document.contains("kind") || document["kind"] != kind)
        throw ContentError(file, "", "kind", std::string("expected a file of kind \"") + kind + "\"");
}

}  // namespace

std::unique_ptr<GameObject> ReadTemplate(const Json& document, const std::string& file) {
    ExpectKind(document, file, "template");
    if (!document.contains("root")) throw ContentError(file, "", "root", "missing");
    FileReader reader(file);
    std::unique_ptr<GameObject> root = reader.ReadObject(document["root"], "");
    // Registered under its own name, so paths inside a template start with the root's name.
    reader.AddTop(root.get());
    reader.ReadFields();
    return root;
}

std::unique_ptr<Scene> ReadScene(const Json& document, const std::string& file) {
    ExpectKind(document, file, "scene");
    if (!document.contains("roots") || !document["roots"].is_array())
        throw ContentError(file, "", "roots", "expected an array of objects");
    // value() would throw a bare JSON type error, naming no file, for a non-string name.
    if (document.contains("name") && !document["name"].is_string())
        throw ContentError(file, "", "name", "a scene name must be a string");
    // A scene without a name is called after its file.
    auto scene = std::make_unique<Scene>(document.value("name", file));
    FileReader reader(file);
    for (const Json& j : document["roots"]) {
        std::unique_ptr<GameObject> root = reader.ReadObject(j, "");
        // Moving the unique_ptr into the scene does not move the object, so the pointer stored
        // here stays valid.
        reader.AddTop(root.get());
        scene->AddDetachedRoot(std::move(root));
    }
    // Runs after the loop so that a field in the first root can refer to an object in the last.
    reader.ReadFields();
    return scene;
}

std::unique_ptr<Asset> ReadAsset(const Json& document, const std::string& file) {
    ExpectKind(document, file, "asset");
    if (!document.contains("type") || !document["type"].is_string())
        throw ContentError(file, "", "type", "an asset needs a string type");
    std::string typeName = document["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // The type must derive from Asset, which is what makes the static_cast below valid, and must
    // have a `create` function, which a type may lack.
    if (!type || !type->IsA(Asset::StaticType()) || !type->create)
        throw ContentError(file, "", "type", "unknown asset type \"" + typeName + "\"");
    std::unique_ptr<Object> made = type->create();
    std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));
    FieldList fields;
    asset->Reflect(fields);
    if (document.contains("fields")) {
        const Json& values = document["fields"];
        if (!values.is_object()) throw ContentError(file, "", "fields", "expected an object");
        // An asset lives outside every scene, so there is no object tree in which a path could be
        // looked up.
        Resolver resolve = [](const Json& ref, const TypeInfo& t) -> Object* {
            if (!ref.contains("resource") || !ref["resource"].is_string())
                throw Problem("an asset refers to resources only: {\"resource\": ...}");
            return Resources::Load(ref["resource"].get<std::string>(), t);
        };
        for (auto& [key, value] : values.items()) {
            // Only fields named in the file are touched; the others keep the values the new asset
            // was created with.
            const FieldSlot* slot = fields.Find(key);
            if (!slot || slot->stateOnly)
                throw ContentError(file, "", key, "no such field in " + typeName);
            try {
                ReadValue(*slot, value, resolve);
            } catch (const std::exception& e) {
                throw ContentError(file, "", key, e.what());
            }
        }
    }
    return asset;
}

// Without a resolver, a reference can only be set to null. Errors leave here as a plain
// std::runtime_error with no file or field, so the caller must add where the value came from.
void ReadFieldValue(const FieldSlot& slot, const Json& value) {
    ReadValue(slot, value, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Printing

namespace {
// Describes what a reference points at. Objects and components get a path, and components also
// their type, since several can share one object. Other targets get their name, with the resource
// path where it is known.
Json RefToJson(const Object* target) {
    if (!target) return nullptr;
    Json j = Json::object();
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const auto* component = dynamic_cast<const Component*>(target);
    if (component) go = component->gameObject();
    if (go) {
        // Only the top of a tree is asked whether it is a template, so climb there first; its
        // resource path then stands for the whole tree.
        const GameObject* root = go;
        while (root->parent()) root = root->parent();
        if (root->isTemplate()) {
            std::string resource = Resources::PathOf(root);
            if (!resource.empty()) j["resource"] = resource;
        }
        j["path"] = go->path();
        if (component) j["type"] = component->type().name;
        return j;
    }
    std::string resource = Resources::PathOf(target);
    if (!resource.empty()) j["resource"] = resource;
    j["name"] = target->name();
    return j;
}

// A float printed with its own shortest digits (-3.2, not -3.200000047683716).
Json Num(float v) {
    // JSON has no NaN or infinity, so these print as null.
    if (!std::isfinite(v)) return nullptr;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    // to_chars gives the fewest digits that still identify the float, such as "-3.2". Reading them
    // back as a double gives the double nearest to -3.2, which prints just as short.
    return ec == std::errc() ? Json(std::strtod(std::string(text, end).c_str(), nullptr)) : Json(v);
}

// Reads `n` floats in a row; callers pass the address of a vector's x and rely on the other parts
// following it.
Json Vec(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(Num(v[i]));
    return a;
}
}  // namespace

Json FieldValueToJson(const FieldSlot& slot) {
    switch (slot.kind) {
        case FieldKind::Int: return *static_cast<int32_t*>(slot.ptr);
        case FieldKind::UInt: return *static_cast<uint32_t*>(slot.ptr);
        case FieldKind::Float: return Num(*static_cast<float*>(slot.ptr));
        case FieldKind::Bool: return *static_cast<bool*>(slot.ptr);
        case FieldKind::String: return *static_cast<std::string*>(slot.ptr);
        case FieldKind::Vec2: return Vec(&static_cast<glm::vec2*>(slot.ptr)->x, 2);
        case FieldKind::Vec3: return Vec(&static_cast<glm::vec3*>(slot.ptr)->x, 3);
        case FieldKind::Vec4: return Vec(&static_cast<glm::vec4*>(slot.ptr)->x, 4);
        case FieldKind::Quat: {
            Transform probe;  // euler degrees, as content writes rotations
            // The transform is used only to convert to Euler angles. The rotation is the same, but
            // the angles may differ from those in the file, as several sets can describe one
            // rotation.
            probe.SetLocalRotation(*static_cast<glm::quat*>(slot.ptr));
            glm::vec3 e = probe.localEulerAngles();
            return Vec(&e.x, 3);
        }
        case FieldKind::Enum: return slot.enumGet(slot.ptr);
        case FieldKind::Ref: return RefToJson(static_cast<RefBase*>(slot.ptr)->object());
        case FieldKind::List: {
            Json a = Json::array();
            // Elements go through the same function, so lists of vectors or references print like
            // single fields.
            for (size_t i = 0; i < slot.listSize(slot.ptr); ++i)
                a.push_back(FieldValueToJson(slot.Element(i)));
            return a;
        }
    }
    return nullptr;
}

// Prints every reflected slot, including the `stateOnly` ones that content may not set. The
// component is not const because Reflect hands out pointers to its fields.
Json DescribeFields(Component& component) {
    FieldList fields;
    component.Reflect(fields);
    Json j = Json::object();
    j["type"] = component.type().name;
    j["enabled"] = component.enabled();
    for (const FieldSlot& slot : fields.slots) j[std::string(slot.name)] = FieldValueToJson(slot);
    return j;
}

Json DescribeObject(const GameObject& object) {
    Json j = Json::object();
    j["name"] = object.name();
    j["active"] = object.activeSelf();
    j["activeInHierarchy"] = object.activeInHierarchy();
    // This is the world position, while "position" in a content file is relative to the parent;
    // the two differ for a child of a moved object.
    glm::vec3 p = object.transform()->position();
    j["position"] = Vec(&p.x, 3);
    Json children = Json::array();
    // Children are listed by name only, so the result stays one level deep however large the tree
    // is.
    for (auto& child : object.children()) children.push_back(child->name());
    j["children"] = children;
    Json components = Json::array();
    for (auto& c : object.components()) components.push_back(DescribeFields(*c));
    j["components"] = components;
    return j;
}

}  // namespace Brisela::Platform
