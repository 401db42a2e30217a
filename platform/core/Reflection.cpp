/*
 * Finds a field by name, the first match winning, and derives an element's slot from its list's
 * slot.
 */
#include "platform/core/Reflection.h"

namespace Brisela::Platform {

FieldSlot FieldSlot::Element(size_t index) const {
    FieldSlot element = *this;
    element.kind = elementKind;
    // This address holds only until the list is resized.
    element.ptr = listAt(ptr, index);
    element.listSize = nullptr;
    element.listResize = nullptr;
    element.listAt = nullptr;
    return element;
}

const FieldSlot* FieldList::Find(std::string_view name) const {
    for (const FieldSlot& slot : slots)
        if (slot.name == name) return &slot;
    return nullptr;
}

}  // namespace Brisela::Platform
