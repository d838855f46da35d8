#include "PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace tarpen {

namespace {

// Filter weights are fixed point, so that a picture scales to the same pixels on any machine.
// A channel times the weights of one output pixel, which add up to WeightOne, stays far within
// 32 bits.
constexpr int WeightBits = 14;
constexpr std::int32_t WeightOne = 1 << WeightBits;

// For each output pixel along one axis, the source pixels it is made of and their weights: the
// pixel's taps are entries [start[i], start[i + 1]) of `source` and `weight`.
struct Taps {
    std::vector<std::size_t> start;
    std::vector<int> source;
    std::vector<std::int32_t> weight;
};

Taps tapsFor(int sourceLength, int targetLength) {
    Taps taps;
    taps.start.reserve(std::size_t(targetLength) + 1);
    const double step = double(sourceLength) / targetLength;
    const double radius = std::max(1.0, step);
    std::vector<double> raw;
    std::vector<int> index;
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres line up: output pixel i covers source [i * step, (i + 1) * step).
        const double centre = (i + 0.5) * step - 0.5;
        raw.clear();
        index.clear();
        double sum = 0;
        for (int j = int(std::ceil(centre - radius)); j <= int(std::floor(centre + radius)); ++j) {
            const double weight = 1.0 - std::abs(j - centre) / radius;
            if (weight <= 0)
                continue;
            raw.push_back(weight);
            // Where the filter reaches past the picture's edge, the border pixel stands in for
            // what lies beyond.
            index.push_back(std::clamp(j, 0, sourceLength - 1));
            sum += weight;
        }
        taps.start.push_back(taps.weight.size());
        std::int32_t given = 0;
        std::size_t heaviest = 0;
        for (std::size_t k = 0; k < raw.size(); ++k) {
            const auto weight = std::int32_t(std::lround(raw[k] / sum * WeightOne));
            taps.weight.push_back(weight);
            taps.source.push_back(index[k]);
            given += weight;
            if (raw[k] > raw[heaviest])
                heaviest = k;
        }
        // Rounding must not brighten or darken: the weights add up to exactly one.
        taps.weight[taps.start.back() + heaviest] += WeightOne - given;
    }
    taps.start.push_back(taps.weight.size());
    return taps;
}

inline int toChannel(std::uint32_t accumulated) {
    return int(std::min<std::uint32_t>((accumulated + WeightOne / 2) >> WeightBits, 255));
}

// Red and blue of a pixel in the two halves of one 64-bit number, so that one multiplication
// weighs both: a weighted sum of either needs at most 22 bits.
inline std::uint64_t redAndBlue(QRgb pixel) {
    return (pixel & 0xffu) | (std::uint64_t(pixel & 0xff0000u) << 16);
}

inline QRgb pixelOf(std::uint64_t redBlue, std::uint32_t green) {
    return qRgb(toChannel(std::uint32_t(redBlue >> 32)), toChannel(green),
                toChannel(std::uint32_t(redBlue)));
}

} // namespace

QImage smoothlyScaled(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty())
        return {};
    try {
        const QImage source = picture.convertToFormat(QImage::Format_RGB32);
        const int sourceHeight = source.height();
        const auto width = std::size_t(size.width());
        const Taps across = tapsFor(source.width(), size.width());
        const Taps down = tapsFor(sourceHeight, size.height());

        // Across first, into rows of the target width, then down.
        QImage rows(size.width(), sourceHeight, QImage::Format_RGB32);
        QImage target(size, QImage::Format_RGB32);
        if (source.isNull() || rows.isNull() || target.isNull())
            return {};

        for (int y = 0; y < sourceHeight; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(rows.scanLine(y));
            for (std::size_t x = 0; x < width; ++x) {
                std::uint64_t redBlue = 0;
                std::uint32_t green = 0;
                for (std::size_t k = across.start[x]; k < across.start[x + 1]; ++k) {
                    const QRgb pixel = in[across.source[k]];
                    const auto weight = std::uint32_t(across.weight[k]);
                    redBlue += redAndBlue(pixel) * weight;
                    green += std::uint32_t(qGreen(pixel)) * weight;
                }
                out[x] = pixelOf(redBlue, green);
            }
        }
        std::vector<std::uint64_t> redBlue(width);
        std::vector<std::uint32_t> green(width);
        for (int y = 0; y < size.height(); ++y) {
            const auto row = std::size_t(y);
            std::ranges::fill(redBlue, 0);
            std::ranges::fill(green, 0);
            for (std::size_t k = down.start[row]; k < down.start[row + 1]; ++k) {
                const auto* in = reinterpret_cast<const QRgb*>(rows.constScanLine(down.source[k]));
                const auto weight = std::uint32_t(down.weight[k]);
                for (std::size_t x = 0; x < width; ++x) {
                    redBlue[x] += redAndBlue(in[x]) * weight;
                    green[x] += std::uint32_t(qGreen(in[x])) * weight;
                }
            }
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (std::size_t x = 0; x < width; ++x)
                out[x] = pixelOf(redBlue[x], green[x]);
        }
        return target;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace tarpen
