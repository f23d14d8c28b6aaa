#pragma once
// TrueType files in bundles load as fonts. The kind lives on the UI side because the asset layer
// must not know the font class that reads them.
namespace ui {

// Makes ".ttf" assets decode into ui::Font from their bytes (idempotent).
void RegisterFontAssetKind();

}  // namespace ui
