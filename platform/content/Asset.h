// A data asset loaded from resources (a configuration, a table): an object with reflected
// fields that lives outside every scene.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeInfo.h"

namespace Brisela::Platform {

class Asset : public Object {
    MT_TYPE(Asset, Object)

public:
    const std::string& name() const override { return _name; }
    void set_name(std::string name) { _name = std::move(name); }
    // The resource path it was loaded from, empty for assets made in code.
    const std::string& resourcePath() const { return _resourcePath; }
    void set_resourcePath(std::string path) { _resourcePath = std::move(path); }

    virtual void Reflect(FieldList& /*fields*/) {}

private:
    std::string _name;
    std::string _resourcePath;
};

}  // namespace Brisela::Platform
