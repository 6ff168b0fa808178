#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/BitmapFont.h"
#include "platform/engine/DisplayObject.h"

class FontRegistry;

// How a text field's box follows its text.
enum class AutoSize { None, Horizontal, Vertical, Both };

// A line or block of text in a bitmap font, laid out in a box of
// boxWidth x boxHeight; text that does not fit is not drawn past the box.
// The colour is the node's `color`. The font is looked up by name in the
// registry given, else in the one of the stage the field is on, each time
// the text is laid out (off the stage and without a registry: no font, no
// glyphs, nothing to measure).
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = "", std::string fontName = "",
              double fontSize = -1, uint32_t color = 0xFFFFFF, FontRegistry* fonts = nullptr);

    std::string text;
    std::string fontName;
    double fontSize = -1;  // <= 0: the font's native size
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    AutoSize autoSize = AutoSize::None;
    double boxWidth = 0;
    double boxHeight = 0;

    // Sets the box instead of scaling.
    void setWidth(double value) override;
    void setHeight(double value) override;
    // The area the glyphs cover, in local space.
    Rect textBounds() const;
    // The font in use, or null when the name is unknown or no registry is reachable.
    std::shared_ptr<BitmapFont> font() const;

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(double localX, double localY) override;
    void render(Painter& painter) override;

private:
    struct Cache {
        std::string text, fontName;
        double fontSize = 0, boxWidth = 0, boxHeight = 0;
        HAlign hAlign = HAlign::Left;
        VAlign vAlign = VAlign::Top;
        AutoSize autoSize = AutoSize::None;
        const BitmapFont* font = nullptr;
        bool valid = false;
    };
    const BitmapFont::Layout& layout() const;
    // The box after auto-sizing.
    Rect box() const;

    FontRegistry* registry = nullptr;
    mutable Cache cacheKey;
    mutable BitmapFont::Layout cached;
    mutable std::shared_ptr<BitmapFont> cachedFont;
};
