#pragma once
// Plans one atlas: places sprite sizes into a bin, keeping a list of free areas that is split
// around every placed rectangle and pruned of areas another one contains. A sprite name is placed
// once; its repeats count as included so the caller can tell how much of its list one atlas took.
#include <map>
#include <string>
#include <vector>

#include "presentation/atlas/PIntRect.h"
#include "presentation/atlas/SortableSize.h"

namespace DynamicAtlas {

class RectAtlasPacker {
public:
    RectAtlasPacker(int width, int height, int padding);

    void reset(int width, int height, int padding);
    void SetCapaCity(int capacity);
    void insertRectangle(int width, int height, int id, const std::string& spriteName);
    int packRectangles(bool sort = true);

    int rectangleCount() const { return static_cast<int>(packedRects.size()); }
    PIntRect getRectangle(int index) const;
    int getRectangleId(int index) const;
    int IncludeRectangleCount() const { return includedCount; }

    // Read by tests and the atlas packer's diagnostics.
    const std::vector<PIntRect>& FreeAreas() const { return freeAreas; }
    int UsedWidth() const { return usedWidth; }
    int UsedHeight() const { return usedHeight; }

private:
    int FindFreeAreaIndex(int width, int height) const;
    void PlaceAt(const SortableSize& size, const PIntRect& area);
    void SplitFreeAreas(const PIntRect& placed);
    void DivideArea(const PIntRect& padded, const PIntRect& area);
    static void PruneContainedAreas(std::vector<PIntRect>& areas);
    const PIntRect& At(int index) const;

    int binWidth = 0;
    int binHeight = 0;
    int padding = 8;
    int usedWidth = 0;
    int usedHeight = 0;
    std::vector<SortableSize> rectsToPack;
    std::map<std::string, int> packedNameCounts;
    int includedCount = 0;
    std::vector<PIntRect> packedRects;
    std::vector<PIntRect> freeAreas;
    std::vector<PIntRect> newFreeAreas;
    PIntRect outsideRect;
};

}  // namespace DynamicAtlas
