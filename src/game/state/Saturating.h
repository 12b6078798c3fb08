#pragma once
// Saturating arithmetic for the game's counters and amounts. Signed overflow is undefined in C++,
// so every sum that can grow without bound goes through these and stops at the type's limit.
#include <concepts>
#include <cstdint>
#include <limits>

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T result;
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return result;
}

template <std::signed_integral T>
constexpr T SaturatingSub(T a, T b) {
    T result;
    if (__builtin_sub_overflow(a, b, &result))
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return result;
}

template <std::signed_integral T>
constexpr T SaturatingMul(T a, T b) {
    T result;
    if (__builtin_mul_overflow(a, b, &result))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return result;
}

// Adds one, staying at the maximum once there (launch counter and similar).
template <std::signed_integral T>
constexpr T SaturatingIncrement(T value) {
    return SaturatingAdd(value, T{1});
}
