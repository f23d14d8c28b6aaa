/*
 * Marks a building's footprint on the tile grid and colours it by whether any of its cells is
 * listed in obstacle. OnBorder swaps the sprite's material, hangs this object under the sprite,
 * sizes both plates and builds one hidden mask per cell; OnMove then works out the covered cells
 * from the sprite's present position and switches the masks. OnClose also runs inside OnBorder, so
 * a new selection first releases the previous one. isReady ties them together: OnMove refuses to
 * run while it is false, and OnClose gives a material back only while it is true.
 */
#include "world/border/BuildingBorder.h"

#include <algorithm>
#include <string>

#include "framework/script/GameExUtility.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/render/Shader.h"
#include "world/path/PathGeometry.h"

namespace {
constexpr const char* kNoSprite = "spriteR is null.";
constexpr const char* kNoCellPoint = "未找到子物体CellPoint";
constexpr const char* kFailed = "Failed";
constexpr const char* kNotReady = "Function is not ready.";
constexpr const char* kUpdateCellMask = "UpdateCellMask: ";
constexpr const char* kNoCurrent = "RecoveryData: currSpriteRenderer is null.";
constexpr const char* kNoMaterial = "borderMaterial is null.";
constexpr const char* kCountMismatch = "瓦片数量不符";

const glm::vec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

using GameEx::GameExUtility;
}  // namespace

// Built on first use and then kept, so later selections share one material. Its colour stays as
// Paint last left it until the next Paint.
const std::shared_ptr<render::Material>& BuildingBorder::BorderMaterial() {
    if (!borderMat) {
        // Made here, never saved with the scene: the outline shader with its one colour.
        borderMat = std::make_shared<render::Material>(
            std::make_shared<render::Shader>(kOutlineShader, std::vector<std::string>{kLineColor}));
        borderMat->SetColor(kLineColor, kGreen);
    }
    return borderMat;
}

void BuildingBorder::OnBorder(render::SpriteRenderer* spriteR, const glm::ivec2& cells) {
    if (!spriteR) return engine::Debug::LogWarning(kNoSprite);
    // Without the building's cell point or the scene's plates there is nothing to place.
    engine::SceneObject* target = targetSpriteRenderer ? targetSpriteRenderer->sceneObject() : nullptr;
    // The cell point is looked up under targetSpriteRenderer, not under spriteR, so that field has
    // to be set before the call.
    engine::SceneObject* cellPoint = target ? target->FindChild("CellPoint") : nullptr;
    if (!cellPoint || !BottomBorderGObj || !BottomBorderBackgroundGObj) {
        engine::Debug::Log(kNoCellPoint);
        return engine::Debug::LogWarning(kFailed);
    }
    const glm::vec3 p = cellPoint->transform().position();
    // Must come before the fields below are overwritten, since OnClose still needs the old sprite,
    // material and cellNum. When the same sprite is selected again, this also stops matBackup from
    // picking up the outline material as if it were the original.
    OnClose();

    cellNum = cells;
    currSpriteRenderer = spriteR;
    matBackup = spriteR->sharedMaterial();
    if (const auto& mat = BorderMaterial())
        spriteR->SetSharedMaterial(mat);
    else
        engine::Debug::LogError(kNoMaterial);

    engine::SceneObject* self = sceneObject();
    const glm::vec3 spritePos = spriteR->sceneObject()->transform().position();
    self->transform().SetPosition(spritePos);
    // The masks are created under this object, so they travel with the sprite; OnMove only
    // switches them and never repositions them.
    self->SetParent(spriteR->sceneObject(), true);
    // Lets OnMove recover the cell point from the sprite alone: sprite at (10, 5) and point at (8,
    // 4) give (-2, -1), so a sprite moved to (13, 5) puts the point at (11, 4).
    cellOffset = p - spritePos;

    const glm::vec3 tile = GameExUtility::WorldPos2TilePos(p, false);
    // Half the cell count leads to the middle of the footprint: tile (4, 6) with 3 x 2 cells gives
    // (5.5, 7). The size below is also counted in cells, so 3 cells with an offset of 1 make a
    // plate 4 cells wide.
    const glm::vec3 plateAt = GameExUtility::TilePos2WorldPos({tile.x + cells.x * 0.5f, tile.y + cells.y * 0.5f, 0.0f});
    const glm::vec2 plateSize((bgOffsetX + cells.x) * GameExUtility::CellSpriteSize(),
                              (bgOffsetY + cells.y) * GameExUtility::CellSpriteSize());
    for (render::SpriteRenderer* plate : {BottomBorderGObj.get(), BottomBorderBackgroundGObj.get()}) {
        plate->sceneObject()->transform().SetPosition(plateAt);
        plate->size = plateSize;
    }
    CreateCellMasks(tile);
    // Set before OnMove, which would otherwise only log a warning and leave the masks and colours
    // as they were.
    isReady = true;
    OnMove();
}

void BuildingBorder::CreateCellMasks(const glm::vec3& tile) {
    // A negative count would turn into a huge size_t, so it is clamped to 0; the loops below then
    // do not run either.
    myCellMaskArray.assign(static_cast<size_t>(std::max(cellNum.x, 0)), {});
    const float size = GameExUtility::CellSpriteSize();
    for (int i = 0; i < cellNum.x; ++i) {
        auto& column = myCellMaskArray[static_cast<size_t>(i)];
        for (int j = 0; j < cellNum.y; ++j) {
            // Without a template a bare object takes the slot, so the array still holds one entry
            // per cell.
            engine::SceneObject* mask = cellSpriteGObj ? engine::SceneObjectClone::Instantiate(cellSpriteGObj.get(), sceneObject())
                                                       : engine::SceneObject::Create("CellMask", sceneObject());
            // The added 0.5 puts the mask at the centre of its cell: tile 4 with i = 2 gives 6.5.
            mask->transform().SetPosition(GameExUtility::TilePos2WorldPos({tile.x + i + 0.5f, tile.y + j + 0.5f, 0.0f}));
            mask->transform().SetLocalScale({size, size, 1.0f});
            mask->SetActive(false);
            column.emplace_back(mask);
        }
    }
}

void BuildingBorder::OnMove() {
    if (!isReady) return engine::Debug::LogWarning(kNotReady);
    render::SpriteRenderer* s = currSpriteRenderer.get();
    const glm::vec3 at = s ? s->sceneObject()->transform().position() + cellOffset : cellOffset;
    // A position out of the map's reach names no cell.
    if (!GameEx::path::IsUsablePoint(at)) return engine::Debug::LogError(std::string(kUpdateCellMask) + "position out of range");
    const glm::vec3 tile = GameExUtility::WorldPos2TilePos(at, false);
    // Rounding absorbs float error: 6.9999 names cell 7, where a plain cast would give 6.
    const int tx = static_cast<int>(engine::Mathf::Round(tile.x)), ty = static_cast<int>(engine::Mathf::Round(tile.y));
    bool free = true;
    for (int i = 0; i < cellNum.x; ++i)
        for (int j = 0; j < cellNum.y; ++j) {
            // Obstacles are compared on all three components, so only entries with z = 0 can
            // match.
            const glm::ivec3 cell(tx + i, ty + j, 0);
            const bool blocked = std::find(obstacle.begin(), obstacle.end(), cell) != obstacle.end();
            // The scan goes on after the first blocked cell because each mask still has to be
            // switched.
            free = free && !blocked;
            engine::SceneObject* mask = nullptr;
            // Scripts can change cellNum after the masks were built, so both indices are checked.
            // A cell without a mask has already counted towards free.
            if (static_cast<size_t>(i) < myCellMaskArray.size() && static_cast<size_t>(j) < myCellMaskArray[static_cast<size_t>(i)].size())
                mask = myCellMaskArray[static_cast<size_t>(i)][static_cast<size_t>(j)].get();
            if (!mask) {
                engine::Debug::LogError(std::string(kUpdateCellMask) + "no cell mask at [" + std::to_string(i) + ", " +
                                        std::to_string(j) + "]");
                continue;
            }
            mask->SetActive(blocked);
        }
    Paint(free);
}

void BuildingBorder::Paint(bool free) {
    const glm::vec4 colour = free ? kGreen : kRed;
    if (borderMat) borderMat->SetColor(kLineColor, colour);
    if (BottomBorderGObj) BottomBorderGObj->color = colour;
    // Same colour at one eighth opacity.
    if (BottomBorderBackgroundGObj) BottomBorderBackgroundGObj->color = glm::vec4(glm::vec3(colour), 0.125f);
}

// Can be called with no border open: the material step is skipped and there are no masks left to
// destroy.
void BuildingBorder::OnClose() {
    if (isReady) {
        if (currSpriteRenderer)
            currSpriteRenderer->SetSharedMaterial(matBackup);
        else
            engine::Debug::LogError(kNoCurrent);
        matBackup.reset();
    }
    currSpriteRenderer.reset();
    sceneObject()->SetParent(nullptr, true);
    for (render::SpriteRenderer* plate : {BottomBorderGObj.get(), BottomBorderBackgroundGObj.get()})
        if (plate) plate->size = glm::vec2(0.0f);
    DestroyCellMasks();
    // Cleared last, because DestroyCellMasks compares the mask count with cellNum only while this
    // is true.
    isReady = false;
}

void BuildingBorder::DestroyCellMasks() {
    size_t count = 0;
    for (const auto& column : myCellMaskArray) count += column.size();
    // A mismatch, such as 6 masks against a cellNum of 2 x 2, is only logged. The loops below walk
    // the array itself, so the masks are destroyed whatever cellNum says.
    if (isReady && count != static_cast<size_t>(std::max(cellNum.x, 0)) * static_cast<size_t>(std::max(cellNum.y, 0)))
        engine::Debug::LogWarning(kCountMismatch);
    for (auto& column : myCellMaskArray)
        for (auto& mask : column)
            if (mask) engine::SceneObject::Destroy(mask.get());
    myCellMaskArray.clear();
}
