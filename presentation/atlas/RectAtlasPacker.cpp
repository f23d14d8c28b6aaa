#include "presentation/atlas/RectAtlasPacker.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "presentation/atlas/RemoveLast.h"

namespace DynamicAtlas {

namespace {

// A sprite that fills a whole free area outside the packed region is usually a sheet that was
// never meant for the dynamic atlas; worth a line, but it is still placed.
constexpr const char* kBinSizedSpriteWarning = "发现与动态图集尺寸相同的散图";

bool Contains(const PIntRect& outer, const PIntRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}  // namespace

RectAtlasPacker::RectAtlasPacker(int width, int height, int padding_) {
    reset(width, height, padding_);
}

void RectAtlasPacker::reset(int width, int height, int padding_) {
    packedRects.clear();
    freeAreas.clear();
    newFreeAreas.clear();
    packedNameCounts.clear();
    rectsToPack.clear();
    includedCount = 0;
    usedWidth = 0;
    usedHeight = 0;
    binWidth = width;
    binHeight = height;
    // Follows the bin so that a packer reset to a larger size can still choose its far areas.
    outsideRect = PIntRect(width + 1, height + 1, 0, 0);
    freeAreas.emplace_back(0, 0, width, height);
    padding = padding_;
}

void RectAtlasPacker::SetCapaCity(int capacity) {
    if (capacity > 0) rectsToPack.reserve(static_cast<size_t>(capacity));
}

void RectAtlasPacker::insertRectangle(int width, int height, int id, const std::string& spriteName) {
    rectsToPack.push_back(SortableSize{width, height, id, spriteName});
}

int RectAtlasPacker::packRectangles(bool /*sort*/) {
    while (!rectsToPack.empty()) {
        SortableSize next = RemoveLast(rectsToPack);
        auto known = packedNameCounts.find(next.spriteName);
        if (known != packedNameCounts.end()) {
            ++known->second;
            ++includedCount;
            continue;
        }
        int index = FindFreeAreaIndex(next.width, next.height);
        if (index < 0) break;  // the rest waits for the next atlas
        // Only a placed sprite counts as in this atlas: a name that found no room must still be
        // placed when it comes again, or its sprite would be in no atlas at all.
        packedNameCounts.emplace(next.spriteName, 1);
        PlaceAt(next, freeAreas[static_cast<size_t>(index)]);
    }
    return rectangleCount();
}

void RectAtlasPacker::PlaceAt(const SortableSize& size, const PIntRect& area) {
    PIntRect placed(area.x, area.y, size.width, size.height);
    placed.id = size.id;
    SplitFreeAreas(placed);
    while (!newFreeAreas.empty()) freeAreas.push_back(RemoveLast(newFreeAreas));
    packedRects.push_back(placed);
    ++includedCount;
    usedWidth = std::max(usedWidth, placed.right);
    usedHeight = std::max(usedHeight, placed.bottom);
}

int RectAtlasPacker::FindFreeAreaIndex(int width, int height) const {
    int bestX = outsideRect.x;
    int result = -1;
    for (int i = static_cast<int>(freeAreas.size()) - 1; i >= 0; --i) {
        const PIntRect& area = freeAreas[static_cast<size_t>(i)];
        // Inside the packed region a neighbour may follow, so the padding must fit too.
        bool insidePacked = area.x < usedWidth || area.y < usedHeight;
        int needW = insidePacked ? width + padding : width;
        int needH = insidePacked ? height + padding : height;
        if (area.x >= bestX || needW > area.width || needH > area.height) continue;
        result = i;
        bool snug = (needW == area.width && area.width <= area.height && area.right < binWidth) ||
                    (needH == area.height && area.height <= area.width);
        if (snug) {
            if (!insidePacked) engine::Debug::LogWarning(kBinSizedSpriteWarning);
            return result;
        }
        bestX = area.x;
    }
    return result;
}

void RectAtlasPacker::SplitFreeAreas(const PIntRect& placed) {
    int reachRight = placed.right + 1 + padding;
    int reachBottom = placed.bottom + 1 + padding;
    PIntRect padded = padding == 0 ? placed : PIntRect(placed.x, placed.y, placed.width + padding, placed.height + padding);
    for (int i = static_cast<int>(freeAreas.size()) - 1; i >= 0; --i) {
        PIntRect area = freeAreas[static_cast<size_t>(i)];
        if (area.x < reachRight && area.y < reachBottom && placed.x < area.right && placed.y < area.bottom) {
            DivideArea(padded, area);
            freeAreas[static_cast<size_t>(i)] = freeAreas.back();
            freeAreas.pop_back();
        }
    }
    PruneContainedAreas(newFreeAreas);
}

void RectAtlasPacker::DivideArea(const PIntRect& padded, const PIntRect& area) {
    size_t before = newFreeAreas.size();
    int rightWidth = area.right - padded.right;
    if (rightWidth >= 1) newFreeAreas.emplace_back(padded.right, area.y, rightWidth, area.height);
    int leftWidth = padded.x - area.x;
    if (leftWidth >= 1) newFreeAreas.emplace_back(area.x, area.y, leftWidth, area.height);
    int belowHeight = area.bottom - padded.bottom;
    if (belowHeight > 0) newFreeAreas.emplace_back(area.x, padded.bottom, area.width, belowHeight);
    int aboveHeight = padded.y - area.y;
    if (aboveHeight >= 1) newFreeAreas.emplace_back(area.x, area.y, area.width, aboveHeight);
    // The rectangle only touched this area: it stays free as it was.
    bool madeNone = newFreeAreas.size() == before;
    if (madeNone && (padded.width < area.width || padded.height < area.height)) newFreeAreas.push_back(area);
}

void RectAtlasPacker::PruneContainedAreas(std::vector<PIntRect>& areas) {
    for (int i = static_cast<int>(areas.size()) - 1; i >= 0; --i) {
        for (int j = static_cast<int>(areas.size()) - 1; j >= 0; --j) {
            if (i == j || !Contains(areas[static_cast<size_t>(j)], areas[static_cast<size_t>(i)])) continue;
            areas[static_cast<size_t>(i)] = areas.back();
            areas.pop_back();
            break;
        }
    }
}

const PIntRect& RectAtlasPacker::At(int index) const {
    if (index < 0 || index >= rectangleCount())
        throw std::out_of_range("RectAtlasPacker: no placed rectangle at index " + std::to_string(index));
    return packedRects[static_cast<size_t>(index)];
}

PIntRect RectAtlasPacker::getRectangle(int index) const {
    PIntRect rect = At(index);
    rect.id = 0;
    return rect;
}

int RectAtlasPacker::getRectangleId(int index) const {
    return At(index).id;
}

}  // namespace DynamicAtlas
