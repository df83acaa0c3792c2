/*
 * Stores a converted animation as bytes and loads it back as an asset. Archive walks the fields in
 * one fixed order, and writes or reads according to how it was constructed; parse and serialize
 * both run that walk. The loader then pools the frame tables, finds the sheet, makes the pictures
 * and slots, and hands the result to a TBAnimData.
 */
#include "animation/cutout/data/animation_file.hpp"

#include <cstring>

#include "animation/cutout/data/scene_text.hpp"
#include "engine/data/asset_sources.hpp"

namespace quillon {
namespace {

template <class T>
concept Plain = std::is_trivially_destructible_v<T>;

/// Moves values into bytes or out of them, so that one listing of the fields serves both ways.
class Archive {
public:
    // Without bytes it writes; given bytes it reads them, and they must outlive it, since it keeps
    // a view.
    Archive() = default;
    explicit Archive(std::string_view bytes) : unread_(bytes) {}

    std::string written;

    template <class... Values>
    void transfer(Values&... values) {
        (move(values), ...);
    }

private:
    void moveBytes(void* bytes, std::size_t count) {
        if (!unread_) {
            written.append(static_cast<const char*>(bytes), count);
        } else if (count > 0) {
            requireUnread(count);
            std::memcpy(bytes, unread_->data(), count);
            unread_->remove_prefix(count);
        }
    }

    void requireUnread(std::size_t count) const {
        if (unread_ && count > unread_->size()) {
            throw std::runtime_error("the animation data is cut short");
        }
    }

    // Values go as they lie in memory, padding and byte order included, so changing a plain struct
    // changes the format.
    template <Plain T>
    void move(T& value) {
        moveBytes(&value, sizeof value);
    }

    // A bool goes through a whole byte, since copying a value other than 0 or 1 straight into it
    // would be undefined.
    void move(bool& flag) {
        std::uint8_t byte = flag ? 1 : 0;
        move(byte);
        flag = byte != 0;
    }

    template <class List, class Item = typename List::value_type>
        requires(!Plain<List>)
    void move(List& list) {
        auto count = static_cast<std::uint32_t>(list.size());
        move(count);
        // An element takes at least one byte, so a count above the bytes left must be wrong, and
        // is refused before resize can ask for a huge block. When writing, neither this nor the
        // resize changes anything.
        requireUnread(count);
        list.resize(count);
        if constexpr (Plain<Item>) {
            moveBytes(list.data(), count * sizeof(Item));
        } else {
            for (Item& item : list) {
                move(item);
            }
        }
    }

    template <class Item>
    void move(SharedList<Item>& list) {
        move(list.edit());
    }

    void move(CutoutClip& clip) {
        transfer(clip.startFrame, clip.endFrame, clip.speed, clip.name, clip.mode);
    }

    void move(AnimationGroup& group) {
        transfer(group.playMode, group.states, group.name, group.disableCrossFade);
    }

    // The order here is the format. The pictures are left out, since initFrames makes them again
    // from frameNames and pivots.
    void move(TBData::NodeData& node) {
        transfer(node.name, node.parent, node.childCount, node.drawable, node.pivot, node.pivots,
                 node.frameNames, node.keyFrames, node.coordinates, node.multiplayers,
                 node.matrices);
    }

    void move(AnimationFile& file) {
        TBData::AnimationInfo& info = file.info;
        transfer(file.sheet, info.name, info.simple, info.startFrame, info.endFrame,
                 info.frameCount, info.animations, info.stateGroups, info.nodes);
    }

    std::optional<std::string_view> unread_;
};

// Lookups clamp a frame by the length of `coordinates` and then index the other two tables with
// it, so all three must match. A parent below 0 is none.
bool isSound(const TBData::NodeData& node, std::ptrdiff_t nodeCount) {
    const std::size_t frames = node.coordinates.size();
    return frames > 0 && node.matrices.size() == frames && node.multiplayers.size() == frames &&
           node.parent < nodeCount;
}

/// Rigs that extend one another have many frame tables alike.
struct FrameTables {
    SharedListPool<NodeMatrix> matrices;
    SharedListPool<ToomBoomToOrvex::Coordinates> coordinates;
    SharedListPool<float> multipliers;
};

Ref<engine::Asset> loadAnimation(const std::string& /*file*/, const std::string& bytes) {
    AnimationFile source = AnimationFile::parse(bytes);
    FrameTables& tables = engine::shared<FrameTables>();
    tables.matrices.sweep();
    tables.coordinates.sweep();
    tables.multipliers.sweep();
    for (TBData::NodeData& node : source.info.nodes) {
        // Pooling comes before refreshMaps, whose copies of the nodes then share the pooled lists.
        tables.matrices.pool(node.matrices);
        tables.coordinates.pool(node.coordinates);
        tables.multipliers.pool(node.multiplayers);
    }
    source.info.sheet = engine::load<Norvak::SpriteSheet>(source.sheet);
    if (!source.info.sheet) {
        throw std::runtime_error("its sheet " + source.sheet + " is missing");
    }
    // Needs the sheet, and must precede refreshMaps: the slots are copies, and would otherwise
    // lack the pictures.
    source.info.initFrames();
    source.info.refreshMaps();
    const auto data = engine::createAsset<TBAnimData>();
    data->setAnimInfo(std::make_shared<TBData::AnimationInfo>(std::move(source.info)));
    return data;
}
ENGINE_ASSET_LOADER(AnimationFile::extension, loadAnimation);

}  // namespace

AnimationFile AnimationFile::parse(std::string_view bytes) {
    AnimationFile file;
    Archive(bytes).transfer(file);
    for (const TBData::NodeData& node : file.info.nodes) {
        if (!isSound(node, std::ssize(file.info.nodes))) {
            throw std::runtime_error("the animation data is damaged");
        }
    }
    ToomBoomToOrvex::checkedFrame(file.info.frameCount);
    for (const CutoutClip& clip : file.info.animations) {
        ToomBoomToOrvex::checkedFrame(clip.startFrame);
        ToomBoomToOrvex::checkedFrame(clip.endFrame);
    }
    return file;
}

std::string AnimationFile::serialize() {
    Archive archive;
    archive.transfer(*this);
    // A member of a local object is not moved out by itself, so without std::move the string would
    // be copied.
    return std::move(archive.written);
}

}  // namespace quillon
