#pragma once

#include "hud/story_book/story_entries.hpp"

namespace quillon {

namespace BookVisuals {
class BookPage;
}

/// Shows a face of the story book: the world's name, and a picture and a title for each entry.
class AFaceVisuals {
public:
    Ref<engine::TextMesh> worldTextUi;
    const StoryFace* currentFace = nullptr;

    virtual ~AFaceVisuals() = default;
    virtual int UICount() const = 0;
    /// Null shows a blank page. A locked entry has no thumbnail and no title.
    void setFace(const StoryFace* face, float textWidth);

    static void describe(engine::TypeBuilder<AFaceVisuals>& type);

private:
    virtual void setVideoEabled(int slot, bool enabled) = 0;
    virtual void setSprite(int slot, Ref<engine::Sprite> sprite) = 0;
    virtual void setText(int slot, const std::string& text, float width) = 0;
};

/// A page that lies flat, made of canvas elements.
class FaceVisuals : public AFaceVisuals {
public:
    struct VideoVisual {
        Ref<engine::ui::Image> image;  ///< Also the button. Its own sprite is the locked look.
        Ref<engine::ui::Text> title;
        Ref<engine::ui::Image> titleBg;

        static void describe(engine::TypeBuilder<VideoVisual>& type);
    };

    std::vector<VideoVisual> videoVisuals;

    void init();
    int UICount() const override { return static_cast<int>(videoVisuals.size()); }
    bool showsThumbnail(int slot) const;

    static void describe(engine::TypeBuilder<FaceVisuals>& type);

private:
    void setVideoEabled(int slot, bool enabled) override;
    void setSprite(int slot, Ref<engine::Sprite> sprite) override;
    void setText(int slot, const std::string& text, float width) override;

    Vec3 maxTextScale_;
};

/// One side of the turning leaf, made of the leaf's tiles.
class MiddlePage : public AFaceVisuals {
public:
    struct MiddleVideoVisual {
        int middleTilePos = 0;  ///< The tile of the thumbnail.
        int textBgTilePos = 0;  ///< The tile behind the title.
        Ref<engine::TextMesh> title;
        bool flipped = false;
        Ref<engine::Sprite> coverSprite;
        Vec3 initialScale;

        static void describe(engine::TypeBuilder<MiddleVideoVisual>& type);
    };

    std::vector<MiddleVideoVisual> visuals;

    void init(BookVisuals::BookPage& leaf, Ref<engine::Sprite> lockedLook);
    int UICount() const override { return static_cast<int>(visuals.size()); }

    static void describe(engine::TypeBuilder<MiddlePage>& type);

private:
    void setVideoEabled(int slot, bool enabled) override;
    void setSprite(int slot, Ref<engine::Sprite> sprite) override;
    void setText(int slot, const std::string& text, float width) override;

    void showPicture(int tile, Ref<engine::Sprite> sprite, std::optional<bool> flipped);
    void showBackground(int tile);

    Ref<BookVisuals::BookPage> leaf_;
    Ref<engine::Sprite> lockedLook_;
};

}  // namespace quillon
