/*
 * Shows a text in the level whose words come from the graph. The init call makes the text object
 * from the template and keeps it; Set and SetToo replace its text through the format, while Append
 * adds to what is there. The editor's preview is built by spawnObject from the same template and
 * leaves the kept text alone.
 */
#include "logic/level/label.hpp"

#include "engine/render/text_mesh.hpp"
#include "logic/graph/payload_text.hpp"

namespace quillon {

void NVMapLabel::init(KXMap& map) {
    text_ = instantiateText(&getParentTransfom(map));
    setText("");
}

Value NVMapLabel::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Set:
        case In::SetToo:
            setText(payload);
            break;
        case In::Append:
            if (text_) {
                // Appended text skips the format: with "{0} m", setting a payload that reads 5 and
                // then appending one that reads 7 gives "5 m7".
                text_->text += payloadText(payload);
            }
            break;
    }
    return {};
}

void NVMapLabel::setText(const Value& payload) {
    if (text_) {
        // The format is known only at run time, hence fmt::runtime; a malformed one makes fmt
        // throw.
        text_->text = format.empty() ? payloadText(payload)
                                     : fmt::format(fmt::runtime(format), payloadText(payload));
    }
}

Ref<engine::TextMesh> NVMapLabel::instantiateText(engine::Transform* under) const {
    if (!textRes) {
        return nullptr;
    }
    const auto text = engine::instantiate(textRes, under);
    place(text->transform());
    text->transform().setLocalScale(Vec3(scale));
    return text;
}

Ref<engine::Transform> NVMapLabel::spawnObject(engine::Transform* under) {
    const auto text = instantiateText(under);
    return text ? &text->transform() : nullptr;
}

void NVMapLabel::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    spawned.setLocalScale(Vec3(scale));
    if (!format.empty()) {
        // The preview shows the raw format with {0} still in it, since no payload exists here.
        spawned.component<engine::TextMesh>()->text = format;
    }
}

void NVMapLabel::describe(engine::TypeBuilder<NVMapLabel>& type) {
    type.base<KXModifierObj>()
        .field("textRes", &NVMapLabel::textRes)
        .field("format", &NVMapLabel::format)
        .field("scale", &NVMapLabel::scale)
        .field("widthLimit", &NVMapLabel::widthLimit);
}
ENGINE_REGISTER(NVMapLabel);

}  // namespace quillon
