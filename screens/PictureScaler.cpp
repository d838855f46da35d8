#include "PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace tarpen {

namespace {

// Filter weights are fixed point, so that a picture scales to the same pixels on any machine.
constexpr int WeightBits = 14;
constexpr int WeightOne = 1 << WeightBits;

// The source pixels that make up one output pixel along one axis, with their weights.
struct Tap {
    int first;        // first source index
    int count;        // number of source pixels
    std::size_t base; // where its weights start in Taps::weights
};

struct Taps {
    std::vector<Tap> taps;
    std::vector<std::int32_t> weights;
};

Taps tapsFor(int sourceLength, int targetLength) {
    Taps result;
    result.taps.reserve(static_cast<std::size_t>(targetLength));
    const double step = double(sourceLength) / targetLength;
    const double radius = std::max(1.0, step);
    std::vector<double> raw;
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres line up: output pixel i covers source [i * step, (i + 1) * step).
        const double centre = (i + 0.5) * step - 0.5;
        const int first = int(std::ceil(centre - radius));
        const int last = int(std::floor(centre + radius));
        raw.clear();
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double weight = 1.0 - std::abs(j - centre) / radius;
            raw.push_back(weight > 0 ? weight : 0);
            sum += raw.back();
        }
        const std::size_t base = result.weights.size();
        result.weights.resize(base + raw.size());
        std::int32_t given = 0;
        std::size_t heaviest = 0;
        for (std::size_t k = 0; k < raw.size(); ++k) {
            result.weights[base + k] = std::int32_t(std::lround(raw[k] / sum * WeightOne));
            given += result.weights[base + k];
            if (raw[k] > raw[heaviest])
                heaviest = k;
        }
        // Rounding must not brighten or darken: the weights add up to exactly one.
        result.weights[base + heaviest] += WeightOne - given;
        result.taps.push_back({first, last - first + 1, base});
    }
    return result;
}

// Where a filter reaches past the picture's edge, the border pixel stands in for what lies beyond.
inline int clampIndex(int index, int length) {
    return std::clamp(index, 0, length - 1);
}

inline std::uint8_t toChannel(std::int64_t accumulated) {
    const std::int64_t value = (accumulated + WeightOne / 2) >> WeightBits;
    return std::uint8_t(std::clamp<std::int64_t>(value, 0, 255));
}

} // namespace

QImage smoothlyScaled(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty())
        return {};
    try {
        const QImage source = picture.convertToFormat(QImage::Format_RGB32);
        const int sourceWidth = source.width();
        const int sourceHeight = source.height();
        const Taps across = tapsFor(sourceWidth, size.width());
        const Taps down = tapsFor(sourceHeight, size.height());

        // Across first, into rows of the target width, then down.
        QImage rows(size.width(), sourceHeight, QImage::Format_RGB32);
        QImage target(size, QImage::Format_RGB32);
        if (source.isNull() || rows.isNull() || target.isNull())
            return {};

        for (int y = 0; y < sourceHeight; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(rows.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const Tap& tap = across.taps[std::size_t(x)];
                std::int64_t red = 0, green = 0, blue = 0;
                for (int k = 0; k < tap.count; ++k) {
                    const QRgb pixel = in[clampIndex(tap.first + k, sourceWidth)];
                    const std::int32_t weight = across.weights[tap.base + std::size_t(k)];
                    red += qRed(pixel) * weight;
                    green += qGreen(pixel) * weight;
                    blue += qBlue(pixel) * weight;
                }
                out[x] = qRgb(toChannel(red), toChannel(green), toChannel(blue));
            }
        }
        std::vector<std::int64_t> sums(std::size_t(size.width()) * 3);
        for (int y = 0; y < size.height(); ++y) {
            const Tap& tap = down.taps[std::size_t(y)];
            std::ranges::fill(sums, 0);
            for (int k = 0; k < tap.count; ++k) {
                const auto* in = reinterpret_cast<const QRgb*>(
                    rows.constScanLine(clampIndex(tap.first + k, sourceHeight)));
                const std::int32_t weight = down.weights[tap.base + std::size_t(k)];
                for (std::size_t x = 0; x < std::size_t(size.width()); ++x) {
                    sums[3 * x] += qRed(in[x]) * weight;
                    sums[3 * x + 1] += qGreen(in[x]) * weight;
                    sums[3 * x + 2] += qBlue(in[x]) * weight;
                }
            }
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (std::size_t x = 0; x < std::size_t(size.width()); ++x)
                out[x] = qRgb(toChannel(sums[3 * x]), toChannel(sums[3 * x + 1]),
                              toChannel(sums[3 * x + 2]));
        }
        return target;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace tarpen
