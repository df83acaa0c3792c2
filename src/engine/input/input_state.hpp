#pragma once

#include <map>
#include <vector>

#include "engine/data/asset.hpp"
#include "engine/input/input.hpp"

namespace engine::input {

/// Which keys work the named axes and buttons.
class InputBindings : public Asset {
public:
    struct Keys {
        std::vector<Key> keys;

        void readFrom(const Node& node, Reader& reader);
    };
    struct Axis {
        Keys negative;
        Keys positive;

        static void describe(TypeBuilder<Axis>& type);
    };

    std::map<std::string, Axis, std::less<>> axes;
    std::map<std::string, Keys, std::less<>> buttons;

    static void describe(TypeBuilder<InputBindings>& type);
};

/// Everything that the input functions answer, and the changes that wait for the next frame.
struct InputState {
    InputState();

    /// A change answers false when it has to wait for another frame, as do all behind it.
    using Change = Callback<bool(InputState&)>;

    void beginFrame();
    const InputBindings& bindings();
    Gamepad* findGamepad(int id);
    Touch* findTouch(std::int64_t finger);
    void releaseEverything();

    std::vector<Change> pending;
    std::int64_t tick = 0;

    std::array<Switch, keyCount> keys{};
    std::string typed;

    std::array<Switch, mouseButtonCount> mouseButtons{};
    Vec2 mousePosition{-1.0f};  ///< Off the screen until it first moves.
    Vec2 wheel;
    bool pointerVisible = true;
    bool pointerLocked = false;

    std::vector<Touch> touches;
    std::vector<std::int64_t> fingers;  ///< Of each touch.
    Vec3 acceleration;
    bool focused = true;

    std::vector<Gamepad> gamepads;
    Gamepad noGamepad;
    int activeGamepad = -1;
    int otherJoysticks = 0;
    bool rescanWanted = false;
    Vec2 rumble;
    Event<int> gamepadAttached;
    Event<int> gamepadDetached;

private:
    void forgetLastFrame();
    void applyChanges();
    void noteGamepadUse();

    Ref<InputBindings> bindings_;
};

}  // namespace engine::input
