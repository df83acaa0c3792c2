#include "tools/recording/comment_menu.hpp"

#include "characters/player/player.hpp"
#include "engine/animation/animator.hpp"
#include "engine/runtime/preferences.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "menus/components/rating_bar.hpp"
#include "tools/recording/playback.hpp"
#include "tools/recording/tcp_connection.hpp"

namespace quillon {

using Pelmar::Bson::BSONObject;

namespace {

constexpr int bestRating = 5;
constexpr float thanksSeconds = 1.5f;

std::optional<BSONObject> whereabouts() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    if (!context || !context->currentPath() || !context->CurrentMap()) {
        return std::nullopt;
    }
    return KXCommentMenu::Comment{context->CurrentMap()->character->location(),
                                  *context->currentPath()}
        .bsonObject();
}

}  // namespace

KXCommentMenu::Comment KXCommentMenu::Comment::from(const Pelmar::Bson::BSONValue& document) {
    return {GPRecorder::bsonToVector2(document["characterPos"]),
            KXGamePlayPlayback::bsonToLevelPath(document["levelPath"])};
}

BSONObject KXCommentMenu::Comment::bsonObject() const {
    return {{"levelPath", KXGamePlayPlayback::toBson(levelPath)},
            {"characterPos", GPRecorder::toBson(pos)}};
}

void KXCommentMenu::describe(engine::TypeBuilder<KXCommentMenu>& type) {
    type.field("animator", &KXCommentMenu::animator)
        .field("tr", &KXCommentMenu::tr)
        .field("ratingBar", &KXCommentMenu::ratingBar)
        .method("switchState", &KXCommentMenu::switchState)
        .method("submitComment", &KXCommentMenu::submitComment)
        .method("cancelSubmit", &KXCommentMenu::cancelSubmit)
        .method("restart", &KXCommentMenu::restart)
        .method("fireOnClose", &KXCommentMenu::fireOnClose)
        .method("closeAnimEnd", &KXCommentMenu::closeAnimEnd);
}
ENGINE_REGISTER(KXCommentMenu);

void KXCommentMenu::eachFrame() {
    actionManager_.Update(engine::time::unscaledDelta());
}

void KXCommentMenu::switchState() {
    open_ = !open_;
    if (open_) {
        object().setActive(true);
        ratingBar->setMaxItem(bestRating);
        ratingBar->setCurrentValue(engine::preferences::getInt(KXGameValues::PREFKEY_RATING));
        startRating_ = ratingBar->CurrentValue();
    }
    animator->setBool("open", open_);
}

void KXCommentMenu::closeAnimEnd() {
    open_ = false;
    object().setActive(false);
    onClose();
}

void KXCommentMenu::submitComment(engine::ui::InputField& field) {
    const int rating = ratingBar->CurrentValue();
    if (disabled_ || (field.text.empty() && rating == startRating_)) {
        return;
    }
    GPConnectionBase* connection = KXLevelContext::gprConnection();
    if (connection && !field.text.empty()) {
        connection->submitComment(field.text, whereabouts());
    }
    engine::log::info("{}", rating);
    if (rating != startRating_) {
        if (connection) {
            connection->setRating(rating);
        }
        engine::preferences::setInt(KXGameValues::PREFKEY_RATING, rating);
    }

    field.text = field.text.empty() ? "Thank you for your vote!" : "Thank you for your comment!";
    disabled_ = true;
    actionManager_.doTimedAction(thanksSeconds, {}, bind([this, input = Ref(field)] {
                                     disabled_ = false;
                                     input->text.clear();
                                     switchState();
                                 }));
}

void KXCommentMenu::cancelSubmit() {
    if (!disabled_) {
        switchState();
    }
}

void KXCommentMenu::restart() {
    animator->setTrigger("restart");
}

}  // namespace quillon
