#pragma once
// Configured performance figures carried with each car item; saved and loaded, read by nothing.
#include <cstdint>

struct CarSpecs {
    int32_t accelaration = 0;
    int32_t speed = 0;
    int32_t carLevel = 0;

    bool operator==(const CarSpecs&) const = default;
};
