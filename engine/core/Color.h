/*
 * Provides a float colour for arithmetic and a byte colour for compact storage, with implicit
 * conversion in both directions. Converting to bytes clamps and rounds, while float arithmetic
 * leaves values unclamped, so intermediate results may leave 0..1 until they are stored as bytes.
 */
#pragma once
// Colours: floating-point Color (linear 0..1 channels) and byte Color32.
#include "engine/core/Mathf.h"

#include <cstdint>

namespace engine
{
struct Color32;

struct Color
{
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
    // Defined after Color32, which is still incomplete at this point.
    inline Color(Color32 c);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green and blue are 235/255 and 4/255, so this is not pure (1, 1, 0).
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // t is clamped, so the result never extrapolates beyond x or y.
    static Color Lerp(Color x, Color y, float t)
    {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// h, s, v in [0, 1].
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // The weights add up to 1, so equal channels keep their value; alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // The arithmetic operators treat alpha like the other channels: adding two opaque colours
    // gives alpha 2.
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    // Tolerant comparison. One byte step is about 0.0039, far above the tolerance, so colours from
    // different bytes stay different. It is not transitive, which makes it unsuitable as a key
    // comparison.
    friend bool operator==(Color x, Color y)
    {
        return Mathf::Abs(x.r - y.r) < 1e-5f && Mathf::Abs(x.g - y.g) < 1e-5f && Mathf::Abs(x.b - y.b) < 1e-5f &&
               Mathf::Abs(x.a - y.a) < 1e-5f;
    }
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

struct Color32
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa = 255) : r(pr), g(pg), b(pb), a(pa) {}
    Color32(Color c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a))
    {
    }
    friend constexpr bool operator==(Color32 x, Color32 y) = default;

private:
    // Adding 0.5 rounds to nearest: 0.5 becomes 128. A byte turned into a float and back therefore
    // keeps its value.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
};

inline Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
} // namespace engine
