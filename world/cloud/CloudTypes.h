#pragma once
// The cloud layer's numbers, as the map data and the scripts carry them.
#include <cstdint>

namespace GameEx {

// Lock state of a 4 x 4-cell block; states only ever move forward in this order:
// Lock, HalfLock, StumblingBlock, Unlock.
enum class CloudBlockType : int32_t { Lock = 0, HalfLock = 1, Unlock = 2, StumblingBlock = 3 };

// A cloud's edge length in cells.
enum class CloudType : int32_t { None = 0, Large = 8, Middle = 4, Small = 2 };

// How an object under the layer is shown.
enum class CloudBlockDisplayType : int32_t { Hide = 0, Transparent = 1, Opaque = 2 };

}  // namespace GameEx
