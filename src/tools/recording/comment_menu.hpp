#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "platform/storage/bson_value.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class UIRatingBar;

/// A panel on which a tester comments on the place where the hero stands, and rates the game.
class KXCommentMenu : public engine::Component {
public:
    /// Where a comment was made.
    struct Comment {
        Vec2 pos;
        LevelPath levelPath;

        static Comment from(const Pelmar::Bson::BSONValue& document);
        Pelmar::Bson::BSONObject bsonObject() const;
    };

    Ref<engine::Animator> animator;  ///< Has the bool "open" and the trigger "restart".
    Ref<engine::ui::Box> tr;
    Ref<UIRatingBar> ratingBar;
    Callback<> onClose;

    bool isOpen() const { return open_; }
    void switchState();
    void submitComment(engine::ui::InputField& field);
    void cancelSubmit();
    void restart();
    void fireOnClose() { onClose(); }
    /// For the end of the closing clip.
    void closeAnimEnd();

    static void describe(engine::TypeBuilder<KXCommentMenu>& type);

private:
    void eachFrame() override;

    bool open_ = false;
    bool disabled_ = false;  ///< The thanks are showing.
    int startRating_ = 0;
    NVActionManager actionManager_;
};

}  // namespace quillon
