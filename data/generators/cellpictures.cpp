// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the game's three cell pictures as 24-bit BMP files:
//     empty.bmp  40 x 40  a light neutral emblem, shown beside the cell's letter
//     cross.bmp  96 x 96  a bold blue cross
//     zero.bmp   96 x 96  a bold red nought
// The game draws the colour of a picture's bottom-left pixel as transparent, so
// each picture is drawn on a background of that one colour (kBackground), with
// its edges smoothed towards it. Usage: cellpictures <output folder>.
#include "writebytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Colour = std::array<int, 3>; // red, green, blue

// The button face colour of a classic desktop: smoothed edges blend into it.
constexpr Colour kBackground{240, 240, 240};
constexpr int kSubsamples = 4; // per axis, for smoothing

struct Layer {
    std::function<bool(double x, double y)> inside;
    Colour fill;
};

// Rows from top to bottom.
using Picture = std::vector<std::vector<Colour>>;

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t =
        std::max(0.0, std::min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Later layers lie on top. Each pixel is the mean of its subsamples, rounded
// half to even.
Picture Render(int width, int height, const std::vector<Layer>& layers) {
    Picture rows;
    const double step = 1.0 / kSubsamples;
    for (int y = 0; y < height; ++y) {
        std::vector<Colour> row;
        for (int x = 0; x < width; ++x) {
            std::array<double, 3> sum{0.0, 0.0, 0.0};
            for (int sy = 0; sy < kSubsamples; ++sy) {
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    const double px = x + (sx + 0.5) * step;
                    const double py = y + (sy + 0.5) * step;
                    Colour colour = kBackground;
                    for (const Layer& layer : layers) {
                        if (layer.inside(px, py))
                            colour = layer.fill;
                    }
                    for (int c = 0; c < 3; ++c)
                        sum[c] += colour[c];
                }
            }
            const int n = kSubsamples * kSubsamples;
            Colour pixel{};
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<int>(std::nearbyint(sum[c] / n));
            row.push_back(pixel);
        }
        rows.push_back(row);
    }
    return rows;
}

bool WriteBmp(const std::string& path, const Picture& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    const int stride = (width * 3 + 3) & ~3;
    std::string pixels;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) { // the bottom row first
        std::string line;
        for (const Colour& colour : *row) {
            line.push_back(static_cast<char>(colour[2]));
            line.push_back(static_cast<char>(colour[1]));
            line.push_back(static_cast<char>(colour[0]));
        }
        line.resize(static_cast<std::size_t>(stride), '\0');
        pixels += line;
    }
    const std::uint32_t headerSize = 14 + 40;
    std::string bytes = "BM";
    PutLe(bytes, headerSize + static_cast<std::uint32_t>(pixels.size()), 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, headerSize, 4);
    PutLe(bytes, 40, 4);
    PutLe(bytes, static_cast<std::uint32_t>(width), 4);
    PutLe(bytes, static_cast<std::uint32_t>(height), 4);
    PutLe(bytes, 1, 2);
    PutLe(bytes, 24, 2);
    PutLe(bytes, 0, 4);
    PutLe(bytes, static_cast<std::uint32_t>(pixels.size()), 4);
    PutLe(bytes, 2835, 4);
    PutLe(bytes, 2835, 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, 0, 4);
    bytes += pixels;
    return WriteFile(path, bytes);
}

Picture Empty() {
    // A pale ring with a small diamond: marks a free cell without competing
    // with its letter.
    const int size = 40;
    const double c = 20.0;
    const auto ring = [=](double x, double y) {
        const double r = std::hypot(x - c, y - c);
        return 12.5 <= r && r <= 17.0;
    };
    const auto diamond = [=](double x, double y) {
        return std::abs(x - c) + std::abs(y - c) <= 7.0;
    };
    return Render(size, size, {{ring, {190, 196, 204}}, {diamond, {205, 210, 218}}});
}

Picture Cross() {
    const int size = 96;
    const double margin = 18.0, halfWidth = 9.5, outline = 2.0;
    const double a = margin, b = size - margin;
    const auto stroke = [=](double extra) {
        return [=](double x, double y) {
            return std::min(DistanceToSegment(x, y, a, a, b, b),
                            DistanceToSegment(x, y, a, b, b, a)) <= halfWidth + extra;
        };
    };
    return Render(size, size, {{stroke(outline), {0, 40, 140}}, {stroke(0.0), {30, 90, 215}}});
}

Picture Zero() {
    const int size = 96;
    const double c = 48.0, outer = 38.0, inner = 22.0, outline = 2.0;
    const auto ring = [=](double extra) {
        return [=](double x, double y) {
            const double r = std::hypot(x - c, y - c);
            return inner - extra <= r && r <= outer + extra;
        };
    };
    return Render(size, size, {{ring(0.0), {150, 15, 15}}, {ring(-outline), {220, 40, 40}}});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cellpictures <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = WriteBmp(folder + "/empty.bmp", Empty()) &&
                    WriteBmp(folder + "/cross.bmp", Cross()) &&
                    WriteBmp(folder + "/zero.bmp", Zero());
    if (!ok) {
        std::fprintf(stderr, "cellpictures: could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
