#pragma once
// Floating-point numbers to and from text, with the results of std::to_chars and std::from_chars
// (a '.' whatever the locale, the shortest text that reads back to the same value), for standard
// libraries that have those only for integers (the WebAssembly toolchain's libc++). Both builds use
// these, so the game has one way to write and read numbers.
#include <charconv>

namespace engine {

// Parses the longest prefix of [first, last) in std::from_chars' general format: an optional '-',
// digits with an optional '.' and fraction, an optional exponent; or inf, infinity, nan. No
// leading '+' or whitespace. On a value out of range ec is result_out_of_range and value keeps its
// old value; when nothing matches ec is invalid_argument and ptr is first.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The shortest text that reads back to value, plain or with an exponent, whichever is shorter
// (plain on a tie): 0.5, 100, 1e+20, 1.5e-07.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);

// value with exactly `precision` digits after the point (0 to 17), rounded to nearest.
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision);

}  // namespace engine
