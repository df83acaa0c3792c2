#pragma once

#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

/// The fields that decide a text's shape.
struct TextLook {
    std::string text;
    Ref<Font> font;      ///< None for the default one.
    float size = 28.0f;  ///< Canvas units to the em.
    Anchor align = Anchor::Center;
    bool wrap = true;     ///< When off, long lines run out of the box.
    bool shrink = false;  ///< Gets smaller when it would not fit the box.
    float lineSpacing = 1.0f;
    Color shadow;  ///< Clear for none.
    Vec2 shadowOffset{0.0f, -2.0f};

    bool operator==(const TextLook&) const = default;
};

/// Writing on a canvas. With no box of its own it fills its parent's. It lets pointers through,
/// unless told otherwise.
class Text : public Graphic, public TextLook, public Arranger {
public:
    Text() { takesPointer = false; }

    bool fitsHeight = false;  ///< Keeps its box as tall as the text.

    void setText(std::string value);
    /// Of the longest line, unwrapped.
    float preferredWidth() const;

    void arrange() override;
    static void describe(TypeBuilder<Text>& type);

private:
    /// Has the font's threads draw the glyphs of `coming` while the level goes on loading.
    void prepare(std::string_view coming);
    void whenCreated() override;
    bool looksDifferent() const override { return drawn_ != *this; }
    void draw(const Rect& area, Drawing& drawing) override;

    TextLook drawn_;
    float drawnHeight_ = 0.0f;
};

}  // namespace engine::ui
