#pragma once
// A picture of pixels as an SVG document: the PNG inside it, shown pixel for pixel at its own
// size, so that a band diagram saved as SVG is the very picture on screen. Both skins save it
// so; each encodes the PNG with what it has.
#include <string>
#include <string_view>

namespace render {

std::string pictureSvg(int width, int height, std::string_view pngBase64);

}  // namespace render
