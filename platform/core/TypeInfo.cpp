/*
 * Maps type names to TypeInfo objects for lookup by name. The table stores bare pointers, so a
 * registered TypeInfo must outlive it.
 */
#include "platform/core/TypeInfo.h"

#include <map>

#include "platform/core/Object.h"

namespace Brisela::Platform {
namespace {
std::map<std::string, const TypeInfo*>& Types() {
    static std::map<std::string, const TypeInfo*> types;
    return types;
}
}  // namespace

// Registering a name twice keeps the later entry.
void TypeRegistry::Register(const TypeInfo& type) { Types()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, type] : Types()) all.push_back(type);
    return all;
}

}  // namespace Brisela::Platform
