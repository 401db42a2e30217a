// Editing a line's points, with out-of-range edits reported instead of ignored silently.
#include "platform/anim/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {

// Shared check for reads and writes; `what` is the start of the message, so index 5 on a line of 3
// points logs "cannot set position 5 of 3". The number after "of" is the count, so the last valid
// index is one less.
bool LineRenderer::InRange(int index, const char* what) const {
    if (index >= 0 && index < positionCount()) return true;
    LogError(std::string("LineRenderer on \"") + gameObject()->name() + "\": " + what +
                 " position " + std::to_string(index) + " of " + std::to_string(positionCount()),
             gameObject());
    return false;
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        LogError("LineRenderer on \"" + gameObject()->name() + "\": position count " +
                     std::to_string(count) + " is negative; the line is cleared",
                 gameObject());
        count = 0;
    }
    // Resizing works at the end of the list: going from 2 points to 4 keeps points 0 and 1 and
    // adds two at the origin, and going back drops those two.
    positions.resize(static_cast<size_t>(count), glm::vec3{0, 0, 0});
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (InRange(index, "cannot set")) positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return InRange(index, "no") ? positions[static_cast<size_t>(index)] : glm::vec3{0, 0, 0};
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    glm::vec3 p = GetPosition(index);
    // A bad index has already become the origin here, and in object space that origin is still
    // transformed like a real point.
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

void LineRenderer::Reflect(FieldList& fields) {
    Component::Reflect(fields);
    fields.Field("positions", positions);
    fields.Field("useWorldSpace", useWorldSpace);
    fields.Field("startWidth", startWidth);
    fields.Field("endWidth", endWidth);
    fields.Field("color", color);
}

}  // namespace Brisela::Platform
