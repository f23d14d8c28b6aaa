#pragma once
// Sprites, materials and fonts that object templates name, and the assets other content files name, by package path come out of the bundles the
// asset-bundle manager holds: the asset cache first, else the open bundle the path maps to (a
// template's bundle depends on the bundles of its pictures, so they are open when it is).
void InstallTemplateAssetResolvers();
