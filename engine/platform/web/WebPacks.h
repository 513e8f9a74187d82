#pragma once

namespace engine::web {

// Hands the page's pack downloads to Packs: the packs the build lists (in streaming order,
// with their sizes) and a fetch that asks the page's loader, which checks each pack's bytes
// against its hash before it unpacks them and reports back here. A pack named
// "lang/<tag>/<pack>" is the chosen language's part of <pack> (Packs::addPart).
void usePagePacks();

}  // namespace engine::web
