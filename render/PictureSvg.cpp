#include "render/PictureSvg.h"

namespace render {

std::string pictureSvg(int width, int height, std::string_view pngBase64) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
         " " + h + "\">\n";
  svg += "<image width=\"" + w + "\" height=\"" + h + "\" style=\"image-rendering:pixelated\" href=\"data:image/png;base64,";
  svg += pngBase64;
  svg += "\"/>\n</svg>\n";
  return svg;
}

}  // namespace render
