#pragma once
// A value shown in a Text (an amount, a countdown, a level): formatted only when it differs from
// the value shown last, or when something else wrote the text since. A frame that shows the same
// value again costs a comparison instead of a snprintf.
#include <cstdint>
#include <utility>

#include "engine/ui/Text.h"

namespace engine {

class ShownValues {
public:
    // Formatting calls made by all shown values of the process (tests count them).
    static uint64_t formats() { return formats_; }

protected:
    inline static uint64_t formats_ = 0;
};

template <class Value>
class ShownValue : public ShownValues {
public:
    // Shows `value` in `text` as `format(value)` says; nothing when text is null. Returns whether
    // the text was formatted.
    template <class Format>
    bool Show(Text* text, const Value& value, Format&& format) {
        if (!text) return false;
        if (shown_ && text == text_ && text->revision() == revision_ && value == value_) return false;
        ++formats_;
        text->SetText(std::forward<Format>(format)(value));
        text_ = text;
        value_ = value;
        revision_ = text->revision();
        shown_ = true;
        return true;
    }
    // The next Show formats whatever the value.
    void Forget() { shown_ = false; }

private:
    const Text* text_ = nullptr;
    Value value_{};
    uint64_t revision_ = 0;
    bool shown_ = false;
};

}  // namespace engine
