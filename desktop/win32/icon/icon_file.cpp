/*
 * Draws an icon at each requested size and packs the images into one icon file. Each pixel is
 * sampled on a small grid: the samples inside the rounded tile give its alpha, and the share of
 * those inside the symbol gives its mix of tile colour and white. Each drawing is then wrapped as
 * a bitmap with a mask. The file starts with a directory whose offsets depend on the image sizes,
 * so all images are made before the first byte is written.
 */
#include "desktop/win32/icon/icon_file.h"

#include <algorithm>
#include <cmath>

namespace ta {

namespace {

// Samples per pixel along each axis for the antialiasing.
constexpr int kSamples = 4;

// Clamping finds the nearest point of the inner square left after taking the radius off each side;
// the sample is inside when that point is within the radius. At size 48 the radius is 8: (3, 3) is
// 50 from (8, 8) in squared distance, within 64, but (1, 1) is 98 away and falls outside the
// corner.
bool InRoundedSquare(double x, double y, double size) {
  const double radius = size / 6.0;
  const double cx = std::clamp(x, radius, size - radius);
  const double cy = std::clamp(y, radius, size - radius);
  if (x < 0 || y < 0 || x > size || y > size) return false;
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Even-odd: flips `inside` for each edge of the polygon to the right of the point.
void CrossPolygon(double x, double y, double size, IconPolygon corners, bool& inside) {
  if (corners.empty()) return;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const double xi = corners[i].first * size, yi = corners[i].second * size;
    const double xj = corners[j].first * size, yj = corners[j].second * size;
    // The first comparison holds only for an edge whose ends lie on different sides of y, which
    // also rules out a division by zero for horizontal edges. As one side includes equality, a
    // corner shared by two edges is not counted twice.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
}

// One flag runs through all polygons, which is what makes a polygon inside another a hole.
bool InSymbol(double x, double y, double size, const std::vector<IconPolygon>& symbol) {
  bool inside = false;
  for (IconPolygon polygon : symbol) CrossPolygon(x, y, size, polygon, inside);
  return inside;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A BITMAPINFOHEADER, the pixels bottom row first (BGRA) and the all-clear
// AND mask: what an icon file holds for a 32-bit image.
std::vector<std::uint8_t> IconImage(const std::vector<std::uint32_t>& pixels, int size) {
  // The mask has one bit per pixel, with rows padded to 32 bits: 4 bytes for a width of 16, 8
  // bytes for 40.
  const std::size_t maskRow = ((static_cast<std::size_t>(size) + 31) / 32) * 4;
  std::vector<std::uint8_t> image;
  // The header's own size in bytes.
  Put32(image, 40);
  Put32(image, static_cast<std::uint32_t>(size));
  Put32(image, static_cast<std::uint32_t>(size) * 2);  // the image and its mask
  Put16(image, 1);                                     // planes
  Put16(image, 32);                                    // bits per pixel
  Put32(image, 0);                                     // BI_RGB
  Put32(image, static_cast<std::uint32_t>(pixels.size() * 4 + maskRow * size));
  // Resolution and palette counts, which may be zero for a 32-bit image.
  for (int i = 0; i < 4; ++i) Put32(image, 0);
  for (int row = size - 1; row >= 0; --row) {
    for (int column = 0; column < size; ++column) {
      Put32(image, pixels[static_cast<std::size_t>(row) * size + column]);  // little end: B G R A
    }
  }
  image.resize(image.size() + maskRow * size, 0);
  return image;
}

}  // namespace

// The colour channels are not multiplied by alpha, so an edge pixel keeps the full tile colour and
// only its alpha drops.
std::vector<std::uint32_t> RenderIcon(const IconDrawing& drawing, int size) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  const double tile[3] = {static_cast<double>((drawing.tileRgb >> 16) & 0xFF),
                          static_cast<double>((drawing.tileRgb >> 8) & 0xFF),
                          static_cast<double>(drawing.tileRgb & 0xFF)};
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      int onTile = 0;
      int onSymbol = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel.
          const double x = column + (sx + 0.5) / kSamples;
          const double y = row + (sy + 0.5) / kSamples;
          if (!InRoundedSquare(x, y, size)) continue;
          ++onTile;
          if (InSymbol(x, y, size, drawing.symbol)) ++onSymbol;
        }
      }
      // Skipping here also keeps the division below from having a zero divisor; the pixel stays 0.
      if (onTile == 0) continue;  // transparent
      // White over the tile by the symbol's share of the covered samples.
      const double white = static_cast<double>(onSymbol) / onTile;
      // Coverage out of 16 samples becomes alpha: 8 covered samples give 127.5, rounded to 128.
      std::uint32_t pixel =
          static_cast<std::uint32_t>(std::lround(255.0 * onTile / (kSamples * kSamples))) << 24;
      for (int channel = 0; channel < 3; ++channel) {
        // A channel of 100 with a quarter of its covered samples on the symbol becomes 100 + 155 *
        // 0.25 = 138.75, rounded to 139.
        const auto value = static_cast<std::uint32_t>(
            std::lround(tile[channel] + (255.0 - tile[channel]) * white));
        pixel |= value << (16 - 8 * channel);
      }
      pixels[static_cast<std::size_t>(row) * size + column] = pixel;
    }
  }
  return pixels;
}

std::vector<std::uint8_t> IconFile(const IconDrawing& drawing, std::span<const int> sizes) {
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : sizes) images.push_back(IconImage(RenderIcon(drawing, size), size));
  std::vector<std::uint8_t> file;
  Put16(file, 0);  // reserved
  Put16(file, 1);  // an icon
  Put16(file, static_cast<std::uint32_t>(sizes.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per size. With seven sizes
  // that is 118; a first image of 16 pixels takes 40 + 1024 + 64 = 1128 bytes, so the second
  // starts at 1246.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto side = static_cast<std::uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 is 256
    file.push_back(side);
    file.push_back(side);
    file.push_back(0);  // no palette
    file.push_back(0);
    Put16(file, 1);   // planes
    Put16(file, 32);  // bits per pixel
    Put32(file, static_cast<std::uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  // The images must follow in directory order, without gaps, for the offsets above to hold.
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

}  // namespace ta
