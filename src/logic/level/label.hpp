#pragma once

#include <string>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// A text in the level.
class NVMapLabel : public KXModifierObj, public KXSpawnerInterface {
public:
    enum class In { Set, Append, SetToo };

    Ref<engine::TextMesh> textRes;  ///< The template. Without one the label does nothing.
    std::string format;             ///< {0} stands for the payload.
    float scale = 1;
    float widthLimit = -1;  ///< Has no effect in play.

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    Ref<engine::TextMesh> runtimeText() const { return text_; }
    void setText(const Value& payload);

    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<NVMapLabel>& type);

private:
    Ref<engine::TextMesh> instantiateText(engine::Transform* under) const;

    Ref<engine::TextMesh> text_;
};

}  // namespace quillon
