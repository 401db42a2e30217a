// One stored entry's value: a 32-bit int, a 32-bit float or a string, and the kind tag the
// SQLite file keeps next to it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Brisela::Platform {

using StoreValue = std::variant<int32_t, float, std::string>;

// Written to disk: never renumber.
enum class StoreKind : int { Int = 0, Float = 1, String = 2 };

inline StoreKind KindOf(const StoreValue& value) {
    return static_cast<StoreKind>(value.index());
}

}  // namespace Brisela::Platform
