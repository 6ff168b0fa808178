/*
 * Lays out text on demand and keeps the result until something it depends on changes. Drawing and
 * measuring go through layout(), which compares the current fields and font with those of the last
 * run. The public fields can therefore be set directly, with no call to mark the text as changed.
 */
#include "platform/engine/TextField.h"

#include "platform/engine/FontRegistry.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Stage.h"

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     uint32_t color, FontRegistry* fonts)
    : text(std::move(text)),
      fontName(std::move(fontName)),
      fontSize(fontSize),
      boxWidth(width),
      boxHeight(height),
      registry(fonts) {
    this->color = color;
}

std::shared_ptr<BitmapFont> TextField::font() const {
    // A registry given to the constructor wins, and the stage is then not asked.
    const Stage* onStage = registry ? nullptr : stage();
    const FontRegistry* fonts = registry ? registry : onStage ? onStage->fonts : nullptr;
    return fonts ? fonts->get(fontName) : nullptr;
}

const BitmapFont::Layout& TextField::layout() const {
    std::shared_ptr<BitmapFont> f = font();
    Cache key{text, fontName, fontSize, boxWidth, boxHeight, hAlign, vAlign, autoSize, f.get(), true};
    bool same = cacheKey.valid && key.text == cacheKey.text && key.fontName == cacheKey.fontName &&
                key.fontSize == cacheKey.fontSize && key.boxWidth == cacheKey.boxWidth &&
                key.boxHeight == cacheKey.boxHeight && key.hAlign == cacheKey.hAlign &&
                key.vAlign == cacheKey.vAlign && key.autoSize == cacheKey.autoSize &&
                key.font == cacheKey.font;
    if (same) return cached;
    cacheKey = key;
    // Holding the font keeps its address from being reused, so the pointer comparison in the key
    // stays reliable; render also takes the page from it.
    cachedFont = f;
    // Without a font the empty layout is cached too, until a font turns up and changes the key.
    cached = {};
    if (f) {
        bool growW = autoSize == AutoSize::Horizontal || autoSize == AutoSize::Both;
        bool growH = autoSize == AutoSize::Vertical || autoSize == AutoSize::Both;
        // An axis that grows passes 0 for its size: a 200 x 50 box with AutoSize::Horizontal asks
        // for 0 x 50.
        cached = f->arrange(text, growW ? 0 : boxWidth, growH ? 0 : boxHeight, fontSize, hAlign, vAlign);
    }
    return cached;
}

Rect TextField::box() const {
    Rect b{0, 0, boxWidth, boxHeight};
    if (autoSize == AutoSize::None) return b;
    const Rect& t = layout().textBounds;
    // The box starts at 0, so its size is the text's far edge: text at x 4 that is 60 wide gives
    // 64.
    if (autoSize == AutoSize::Horizontal || autoSize == AutoSize::Both) b.width = t.x + t.width;
    if (autoSize == AutoSize::Vertical || autoSize == AutoSize::Both) b.height = t.y + t.height;
    return b;
}

void TextField::setWidth(double value) {
    boxWidth = value;
}

void TextField::setHeight(double value) {
    boxHeight = value;
}

Rect TextField::textBounds() const {
    return layout().textBounds;
}

Rect TextField::getBounds(const DisplayObject* space) const {
    return boundsOf(box(), space);
}

DisplayObject* TextField::hitTest(double localX, double localY) {
    if (!visible || !touchable) return nullptr;
    return box().contains(localX, localY) ? this : nullptr;
}

void TextField::render(Painter& painter) {
    const BitmapFont::Layout& l = layout();
    if (l.glyphs.empty() || !cachedFont) return;
    const Texture* page = cachedFont->page().get();
    bool smooth = cachedFont->smooth;
    for (const BitmapFont::Placed& p : l.glyphs) {
        const Rect& r = p.glyph->region;
        // A glyph without area keeps its place in the layout but has nothing to draw.
        if (r.width <= 0 || r.height <= 0) continue;
        // The region is in page pixels and the scale applies to the target alone: a 10 x 12 glyph
        // at scale 0.5 covers 5 x 6.
        painter.drawQuad(page, r, {p.x, p.y, r.width * p.scale, r.height * p.scale}, smooth);
    }
}
