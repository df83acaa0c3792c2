/*
 * Loads objects and assets from YAML files and checks how references, copies, includes, overrides,
 * events and property paths come out, and how faults are reported. The types at the top offer a
 * field of each kind that the tests need and register them by name, and the fixture writes a small
 * post with a lantern that many tests load, copy or include. The later tests feed in damaged,
 * unreadable, circular or oversized files and compare the logged message with its file, line and
 * reason, and they check that a fault is not read or reported over again. The last ones cover
 * sharing and unloading of assets.
 */
#include <sys/stat.h>

#include <fstream>

#include "engine/data/asset_sources.hpp"
#include "engine/data/property_path.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"

namespace engine {
namespace {

// A plain interface that is not a component, so a reference to it has to find the component that
// implements it.
struct Switchable {
    virtual ~Switchable() = default;
    virtual void dim(float level) = 0;
};

// An asset that can refer to another of its kind, which allows a circle of two, and that counts
// its loads.
struct Palette : Asset {
    Color main;
    Ref<Palette> fallback;
    int loads = 0;

    void whenLoaded() override { ++loads; }
    static void describe(TypeBuilder<Palette>& type) {
        type.field("main", &Palette::main).field("fallback", &Palette::fallback);
    }
};
ENGINE_REGISTER(Palette);

// A described value without a registration of its own. Lamp holds it directly, in a list and
// behind a shared pointer in a map.
struct Wire {
    Ref<Switchable> to;
    Vec2 slack;

    static void describe(TypeBuilder<Wire>& type) {
        type.field("to", &Wire::to).field("slack", &Wire::slack);
    }
};

struct Lamp : Component, Switchable {
    // The values reach from -1 to 256, so they fit neither an unsigned type nor a single byte.
    enum class Mode { Off = -1, Steady, Flicker = 256 };

    float level = 1.0f;
    Mode mode = Mode::Steady;
    Wire spare;
    std::vector<Wire> wires;
    std::map<int, std::shared_ptr<Wire>> sockets;
    Ref<Transform> shade;
    Ref<Palette> palette;
    Ref<Lamp> spawns;
    AuthoredEvent<float> onFlicker;

    // Serves as the interface's function and, through its registration, as a target of authored
    // events.
    void dim(float to) override { level = to; }
    static void describe(TypeBuilder<Lamp>& type) {
        type.field("level", &Lamp::level)
            .field("mode", &Lamp::mode)
            .field("spare", &Lamp::spare)
            .field("wires", &Lamp::wires)
            .field("sockets", &Lamp::sockets)
            .field("shade", &Lamp::shade)
            .field("palette", &Lamp::palette)
            .field("spawns", &Lamp::spawns)
            .field("onFlicker", &Lamp::onFlicker)
            .method("dim", &Lamp::dim);
    }
};
ENGINE_REGISTER(Lamp);

// Takes over the fields of Lamp unchanged. Being a Lamp, it can also stand where a reference to
// one is wanted.
struct Lantern : Lamp {};
ENGINE_REGISTER(Lantern);

class TemplateTest : public EngineTest {
protected:
    TemplateTest() {
        writeContent("warm.yaml", "{type: Palette, main: '#FF000080'}");
        // The id "shade" is used by two fields of different types and gives each what it asks for:
        // the transform for one, the Lantern as a Switchable for the other. The socket refers to
        // the object itself.
        writeContent("Things/post.yaml", R"(
            components:
              - Lamp: {shade: shade, palette: /warm, wires: [to: shade], sockets: {7: {to: self}}}
            children:
              - id: shade
                components: [Lantern: {mode: Flicker, spare: {slack: [1, 2]}}])");
    }
};

TEST_F(TemplateTest, ACopyPointsIntoItselfAndKeepsWhatLiesOutside) {
    const auto original = load<Lamp>("Things/post");
    EXPECT_FALSE(original->isRunning());
    // A value changed in the loaded template, not in the file, so that the copies can be seen to
    // come from the template.
    original->level = 3.0f;

    // The second lamp is a copy of a copy, whose references must point into itself just the same.
    for (const Ref<Lamp>& lamp : {instantiate(original), instantiate(instantiate(original))}) {
        const auto lantern = lamp->componentInChildren<Lantern>();
        EXPECT_EQ(lamp->name(), "post");
        EXPECT_EQ(lamp->level, 3.0f);
        EXPECT_EQ(lamp->shade, &lantern->transform());
        EXPECT_EQ(lamp->wires.at(0).to, lantern);
        EXPECT_EQ(lamp->sockets.at(7)->to, lamp);
        // The palette is an asset outside the template, so the copies share it and do not get
        // their own.
        EXPECT_EQ(lamp->palette, original->palette);
        EXPECT_EQ(lantern->mode, Lamp::Mode::Flicker);
    }
    // Making the copies must not turn the original's own references towards them.
    EXPECT_EQ(original->sockets.at(7)->to, original);
}

TEST_F(TemplateTest, AnIncludeTakesOverridesThatSpeakOfTheOuterFile) {
    // From outside, parts of the include are reached through its id, as in left.shade. Within
    // "set" the keys speak of the included file, while "main" as a value is an id of the outer
    // one.
    const auto street = spawn(R"(
        layer: 7
        components: [Lamp: {id: main, shade: left.shade, spawns: left.Lantern}]
        children:
          - include: /Things/post
            id: left
            set:
              Lamp: {palette: {main: [0, 1, 0]}}
              shade: {position: [0, 2]}
              shade.Lantern: {spare: {to: main}, enabled: false})");
    const auto main = street->component<Lamp>();
    const auto lantern = street->componentInChildren<Lantern>();

    EXPECT_EQ(main->spawns, lantern);
    EXPECT_EQ(main->shade->position(), Vec3(0, 2, 0));
    // The layer is given for the street alone and is passed down to the lantern inside the
    // include.
    EXPECT_EQ(lantern->layer(), 7);
    EXPECT_FALSE(lantern->enabled());
    EXPECT_EQ(lantern->spare.to, main);
    // The override gave just "to", so the slack from the included file is kept.
    EXPECT_EQ(lantern->spare.slack, Vec2(1, 2));
    EXPECT_EQ(street->transform().child(0).component<Lamp>()->palette->main, Color(0, 1, 0));
}

TEST_F(TemplateTest, AuthoredEventsCallTheCopyWithTheirOwnArgumentOrTheEvents) {
    const auto lamp = spawn<Lamp>(R"(
        components:
          - Lamp: {onFlicker: [[self, dim], [other, dim, 0.25], [other, setActive, false]]}
        children: [{id: other, components: [Lantern]}])");
    // The first call has no argument of its own and passes on 0.5; the second ignores that and
    // uses its 0.25.
    lamp->onFlicker(0.5f);

    // The last call has switched this object off, so the search must be told to include inactive
    // ones.
    const auto other = lamp->componentInChildren<Lantern>(true);
    EXPECT_EQ(lamp->level, 0.5f);
    EXPECT_EQ(other->level, 0.25f);
    EXPECT_FALSE(other->object().isActive());
}

TEST_F(TemplateTest, APropertyPathDrivesOneNumberDeepInside) {
    const auto lantern = spawn<Lantern>("include: /Things/post");
    // The slack was (1, 2), and the path changes its second number alone, to (1, 9).
    PropertyPath::find(*lantern, "spare.slack.y")->set(std::array{9.0f});
    PropertyPath::find(lantern->transform(), "position.x")->set(std::array{4.0f});

    EXPECT_EQ(lantern->spare.slack, Vec2(1, 9));
    EXPECT_EQ(lantern->transform().position().x, 4.0f);
    // The slack has two components, so the path ends in a miss rather than an error.
    EXPECT_FALSE(PropertyPath::find(*lantern, "spare.slack.z"));
}

/// One line whose aliases of aliases would copy out ten million nodes.
std::string aliasFanOut() {
    std::string yaml = "tag: [&a0 [x, x, x, x, x, x, x, x, x, x]";
    // The first anchor holds ten texts, and each of the six levels after it names the one before
    // ten times, which makes 10 to the power of 7 at the last.
    for (int level = 1; level < 7; ++level) {
        const std::vector<std::string> aliases(10, fmt::format("*a{}", level - 1));
        yaml += fmt::format(", &a{} [{}]", level, fmt::join(aliases, ", "));
    }
    return yaml + "]";
}

/// Each anchor keeps a copy of what it holds, which here holds the next one, down to 6,000 nodes.
std::string nestedAnchors() {
    std::string yaml = "tag: ";
    // Twenty anchors around the same 6000 texts make about 120000 copied nodes, which is over the
    // limit of 100000 although the text itself is short.
    for (int level = 0; level < 20; ++level) {
        yaml += fmt::format("&n{} [", level);
    }
    return yaml + fmt::format("{}", fmt::join(std::vector<std::string>(6000, "x"), ", ")) +
           std::string(20, ']');
}

/// Long enough that its keys are kept apart from the map to find a repeat.
std::string longMapWithARepeat() {
    // The map has forty keys, k0 to k39, before k3 comes a second time.
    std::string yaml = "children: [{";
    for (int key = 0; key < 40; ++key) {
        yaml += fmt::format("k{}: 0, ", key);
    }
    return yaml + "k3: 0}]";
}

TEST_F(TemplateTest, EveryFaultIsReportedWithItsFileAndLine) {
    const std::pair<std::string, std::string> faults[] = {
        {"components: [Candle]", "unknown type 'Candle'"},
        {"components: [Lamp: {levl: 1}]", "Lamp has no field 'levl'"},
        {"components: [Lamp: {level: bright}]", "expected a number, not 'bright'"},
        {"components: [Lamp: {mode: On}]", "'On' is not one of Off, Steady, Flicker"},
        {"components: [Lamp: {shade: nobody}]", "unknown id 'nobody'"},
        {"components: [Lamp: {palette: /cold}]", "there is nothing at '/cold'"},
        {"components: [Lamp: {spawns: /warm}]", "'/warm' is not, and does not have, a Lamp"},
        {"components: [Lamp: {onFlicker: [self, glow]}]", "'self' has no method 'glow'"},
        {"children: [{id: a}, {id: a}]", "the id 'a' is used twice"},
        {"children: [3]", "expected a map"},
        {"position: 3", "expected a list of 2 to 3 numbers"},
        {"layer: 32", "32 is not within 0 to 31"},
        {"name: again", "'name' is given twice"},
        {longMapWithARepeat(), "'k3' is given twice"},
        {"tag: [a, {b]}", "illegal flow end"},
        {aliasFanOut(), "anchors and aliases copy more than 100000 nodes"},
        {nestedAnchors(), "anchors and aliases copy more than 100000 nodes"},
        {"tag: " + std::string(600, '[') + std::string(600, ']'),
         "maps and lists nest deeper than the 499 that are read"},
    };
    for (int number = 0; const auto& [yaml, message] : faults) {
        const std::string path = fmt::format("bad{}", number++);
        writeContent(path + ".yaml", "name: bad\n" + yaml);
        // The error is announced before the load that causes it.
        expectError(path + ".yaml:2: " + message);
        load<SceneObject>(path);
    }

    // The circle is reported where it closes, at the include in hen that leads back to egg.
    writeContent("egg.yaml", "children: [include: /hen]");
    writeContent("hen.yaml", "include: /egg");
    expectError("hen.yaml:1: 'egg' includes itself");
    load<SceneObject>("egg");

    writeContent("void.yaml", "# Nothing yet\n");
    expectError("void.yaml:1: the file holds nothing");
    EXPECT_FALSE(load<SceneObject>("void"));
}

TEST_F(TemplateTest, AFaultyFileIsReadOnceHoweverManyIncludeIt) {
    /// Counts how often each file is asked for.
    struct Counting : AssetSource {
        // Counts each request, also those it does not answer. Outside "mounted/" it returns
        // nothing, so the users are found in the content folder as usual.
        std::optional<std::string> read(const std::string& file) const override {
            ++asked[file];
            return file.starts_with("mounted/") ? std::optional<std::string>(text) : std::nullopt;
        }
        std::string text;
        mutable std::map<std::string, int> asked;
    };
    const auto source = std::make_shared<Counting>();
    mountAssets(source);
    // One file that holds nothing, one that holds a list instead of a map, and one that does not
    // parse.
    const std::string faults[] = {"# the ring goes here\n", "- a\n- b\n", "a: [\n"};
    for (int number = 0; const std::string& yaml : faults) {
        SCOPED_TRACE(yaml);
        const std::string path = fmt::format("mounted/ring{}", number++);
        source->text = yaml;
        // The index 0 puts the same path into all three includes, and the doubled braces come out
        // as single ones.
        writeContent(path + "_user.yaml",
                     fmt::format("name: user\nchildren: [{{include: /{0}}}, {{include: /{0}}}, "
                                 "{{include: /{0}}}]",
                                 path));
        expectError(path + "_user.yaml:2: there is no template at '/" + path + "', as " + path +
                    ".yaml:");
        EXPECT_TRUE(load<SceneObject>(path + "_user"));
        // Each of the three includes reports its miss, but the file was fetched just once, so the
        // failure is remembered.
        EXPECT_EQ(countLogged("there is no template at '/" + path + "'"), 3);
        EXPECT_EQ(source->asked[path + ".yaml"], 1);
    }
    // Takes the source away again, so that it does not answer for files in later tests.
    unmountAssets(*source);
}

TEST_F(TemplateTest, AFileThatHoldsNoMapIsNamedWithItsLineByItselfAndByWhoIncludesIt) {
    const std::pair<std::string, std::string> faults[] = {
        {"", "1: the file holds nothing"},
        {"# the coin goes here\n", "1: the file holds nothing"},
        {"\n\n- name: coin\n- name: gem\n", "3: the file holds a list, where"},
        {"# one word\ncoin\n", "2: the file holds a single value, where"},
    };
    for (int number = 0; const auto& [yaml, message] : faults) {
        SCOPED_TRACE(yaml);
        const std::string path = fmt::format("hollow{}", number++);
        writeContent(path + ".yaml", yaml);
        writeContent(path + "_user.yaml",
                     fmt::format("name: user\nchildren: [include: /{}]", path));
        // The file is reported for itself, and its user repeats the same reason at the line of the
        // include.
        expectError(path + ".yaml:" + message);
        expectError(fmt::format("{}_user.yaml:2: there is no template at '/{}', as {}.yaml:{}",
                                path, path, path, message));
        EXPECT_FALSE(load<SceneObject>(path));
        EXPECT_TRUE(load<SceneObject>(path + "_user")) << "the rest of the user is lost";
    }
}

TEST_F(TemplateTest, AFileThatCannotBeReadIsNamedWithWhyByItselfAndOnce) {
    namespace fs = std::filesystem;
    // Each kind of content file, with a template that asks for it and what that then says; "{}"
    // stands for the folder of the case.
    const struct {
        const char* file;
        // Null for the kinds that no template asks for here; these are read ahead instead.
        const char* user;
        const char* userSays;
    } kinds[] = {
        {"ring.yaml", "children: [include: /{}/ring]", "there is no template at '/{}/ring', as "},
        {"hue.yaml", "components: [Lamp: {{palette: /{}/hue}}]", "there is nothing at '/{}/hue'"},
        {"level.yaml", nullptr, nullptr},
        {"Glow.shader", nullptr, nullptr},
        {"bark.png", nullptr, nullptr},
        {"tap.wav", nullptr, nullptr},
    };
    const struct {
        const char* name;
        // Puts the damaged entry at the given path, where nothing exists yet.
        void (*make)(const fs::path& file);
        const char* reason;
    } damages[] = {
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "a named pipe, not a plain file"},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "a device, not a plain file"},
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         "a folder, not a plain file"},
        {"of mode 000",
         [](const fs::path& file) {
             std::ofstream(file) << "name: locked\n";
             fs::permissions(file, fs::perms::none);
         },
         "Permission denied"},
        {"a link that leads nowhere",
         [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone", file); },
         "it links to what is not there"},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file, file); },
         "Too many levels of symbolic links"},
    };
    // A superuser could read a file of mode 000, so the whole test runs within this scope.
    const PlainUser user;
    for (int number = 0; const auto& damage : damages) {
        const std::string where = fmt::format("case{}", number++);
        // Each damage has a folder of its own, so the same file names can be used again without
        // meeting an earlier case.
        fs::create_directories(folder / "content" / where);
        for (const auto& kind : kinds) {
            SCOPED_TRACE(fmt::format("{} as {}", kind.file, damage.name));
            const std::string file = where + "/" + kind.file;
            // References leave out the extension, so it is cut off here.
            const std::string path = file.substr(0, file.rfind('.'));
            damage.make(folder / "content" / file);
            const std::string own =
                fmt::format("{}: the file cannot be read ({})", file, damage.reason);
            expectError(own);
            if (kind.user) {
                writeContent(path + "_user.yaml",
                             "name: user\n" + fmt::format(fmt::runtime(kind.user), where));
                const std::string says = fmt::format(
                    "{}_user.yaml:2: {}", path, fmt::format(fmt::runtime(kind.userSays), where));
                expectError(says);
                EXPECT_TRUE(load<SceneObject>(path + "_user")) << "the rest of the user is lost";
                EXPECT_TRUE(logged(says));
            } else {
                // As a level is, read ahead on another thread first.
                prefetchDocuments(path);
            }
            EXPECT_FALSE(load<Object>(path));
            EXPECT_TRUE(logged(own));
            // The count is taken after the first load and must not grow when the file, and its
            // user if there is one, is asked for again.
            const int reported = countLogged(own);
            EXPECT_FALSE(load<Object>(path));
            EXPECT_TRUE(!kind.user || load<SceneObject>(path + "_user"));
            EXPECT_EQ(countLogged(own), reported) << "reported again";
        }
    }
}

TEST_F(TemplateTest, AFileInAFolderThatMayNotBeSearchedIsNamedWithWhy) {
    namespace fs = std::filesystem;
    // Both files are written before the folder is locked, as nothing could be put into it
    // afterwards.
    writeContent("locked/ring.yaml", "name: ring\n");
    writeContent("ring_user.yaml", "name: user\nchildren: [include: /locked/ring]");
    fs::permissions(folder / "content/locked", fs::perms::none);
    {
        const PlainUser user;
        const std::string own =
            "locked: the folder cannot be searched (Permission denied), and what it holds counts "
            "as missing";
        expectError(own);
        // The user's message gives no reason, since the file counts as missing; the reason stands
        // in the message about the folder.
        expectError("ring_user.yaml:2: there is no template at '/locked/ring'");
        EXPECT_TRUE(load<SceneObject>("ring_user")) << "the rest of the user is lost";
        EXPECT_FALSE(load<Object>("locked/ring"));
        // Two loads have looked into the folder by now, but it is reported once.
        EXPECT_EQ(countLogged(own), 1);
    }
    // The rights are given back, since the contents of a folder without them cannot be removed.
    fs::permissions(folder / "content/locked", fs::perms::owner_all);
}

TEST_F(TemplateTest, AFileHoldsOneDocumentAndWhatWouldFollowItIsAnError) {
    // Markers, directives and a zero byte, each with the line where reading has to stop. The text
    // with the zero byte is built with its length, 11 + 7 = 18, because a plain C string would end
    // at that byte. The three bytes before one of the directives are a UTF-8 byte order mark,
    // which must not hide it.
    const std::pair<std::string, std::string> faults[] = {
        {"name: lamp\n...\nchildren: [{id: a}]", "2: the document ends here and more follows"},
        {"name: lamp\n---\nchildren: [{id: a}]", "2: a second document starts here"},
        {"name: lamp\n--- {id: a}", "2: a second document starts here"},
        {"children:\n  - {id: a}\n--- # the rest\n- {id: b}", "3: a second document starts here"},
        {"name: lamp\n...\n\n# more\n---\nchildren: [{id: a}]",
         "2: the document ends here and more follows"},
        {"...\nname: lamp", "1: the document ends here and more follows"},
        {"name: lamp\n%YAML 1.2\nchildren: [{id: a}]", "2: '%YAML 1.2' is a directive"},
        {"name: lamp\n...\n%YAML 1.2\n---\nchildren: []", "2: the document ends here"},
        {"%YAML 1.2\n---\nname: lamp", "1: '%YAML 1.2' is a directive"},
        {"# by hand\n%TAG !q! tag:quillon:\n---\nname: lamp",
         "2: '%TAG !q! tag:quillon:' is a directive"},
        {"\xEF\xBB\xBF%YAML 1.2\n---\nname: lamp", "1: '%YAML 1.2' is a directive"},
        // As in UTF-16, which the parser would read past the looks for markers.
        {std::string("name: lamp\nta\0g: x", 18),
         "2: a byte 0, which a content file, in UTF-8, does not hold"},
    };
    for (int number = 0; const auto& [yaml, message] : faults) {
        SCOPED_TRACE(yaml);
        const std::string path = fmt::format("split{}", number++);
        writeContent(path + ".yaml", yaml);
        expectError(path + ".yaml:" + message);
        // Nothing may come back, not even the part ahead of the marker, which would look like a
        // complete object with its children missing.
        EXPECT_FALSE(load<SceneObject>(path)) << "a part was passed on as the whole";
    }

    // A leading "---", and markers or directives with nothing after them, lose nothing.
    const std::string whole[] = {
        "---\nname: lamp\nchildren: [{id: a}]",
        "name: lamp\nchildren: [{id: a}]\n...\n# the end\n",
        "name: lamp\nchildren: [{id: a}]\n--- # nothing more\n...\n%YAML 1.2\n",
        "name: lamp\nchildren: [{id: a}]\ntag: |\n  %not a directive\n  ---\n",
        "\xEF\xBB\xBF---\r\nname: lamp\r\nchildren: [{id: a}]\r\ntag: \"...\"\r\n...\r\n",
    };
    // Marker-like lines that are indented in a block text or stand in quotes are content, and
    // Windows line ends change nothing.
    for (int number = 0; const std::string& yaml : whole) {
        SCOPED_TRACE(yaml);
        const std::string path = fmt::format("whole{}", number++);
        writeContent(path + ".yaml", yaml);
        const auto lamp = load<SceneObject>(path);
        ASSERT_TRUE(lamp);
        EXPECT_EQ(lamp->name(), "lamp");
        // The child comes after the name, so finding both shows that the whole text was read.
        EXPECT_EQ(lamp->transform().childCount(), 1);
    }
}

TEST_F(TemplateTest, AMergeGivesAMapOnlyTheKeysThatItLacks) {
    // Short maps look for a key among their entries, long ones in a set of their keys.
    for (const int ownKeys : {2, 40}) {
        // The merge stands ahead of the map's own keys, so the own k1 has to win although it comes
        // later.
        std::string yaml = "base: &base {k1: merged, extra: merged}\nmap: {<<: *base";
        for (int key = 0; key < ownKeys; ++key) {
            yaml += fmt::format(", k{}: own", key);
        }
        const Node document = Node::parse(yaml + "}", "merge");
        const Node& map = *document.find("map");
        EXPECT_EQ(map.find("k1")->text(), "own") << ownKeys;
        EXPECT_EQ(map.find("extra")->text(), "merged") << ownKeys;
        // The merge adds "extra" alone, so a map with 2 keys of its own has 3 entries and k1 is
        // not there twice.
        EXPECT_EQ(map.entries().size(), ownKeys + 1u) << ownKeys;
    }
}

TEST_F(TemplateTest, AssetsLoadOnceAlsoInACircleAndAMissIsQuiet) {
    writeContent("day.yaml", "{type: Palette, fallback: /night}");
    writeContent("night.yaml", "{type: Palette, fallback: /day}");
    const auto day = load<Palette>("day");

    // Day and night refer to each other, so two steps along the fallbacks must lead back to the
    // very same object.
    EXPECT_EQ(day->fallback->fallback, day);
    // Loading it again gives the asset that is already there, and its hook has run once.
    EXPECT_EQ(load<Palette>("day")->loads, 1);
    EXPECT_FALSE(load<Palette>("dusk"));
    // The file exists but holds a Palette, so asking for a Lamp gives nothing.
    EXPECT_FALSE(load<Lamp>("day"));
}

TEST_F(TemplateTest, UnloadingSparesOnlyWhatIsReferredTo) {
    // A frame is run after each unloading, so its effects are complete before anything is checked.
    const auto unload = [this] {
        unloadUnusedAssets();
        runFrames();
    };
    // A reference to a part inside the template, which has to keep the template alive.
    Ref<Transform> inner = load<Lamp>("Things/post")->shade;
    // Just the numbers are kept, since a reference held here would itself keep the objects from
    // being unloaded.
    const int firstTemplate = load<Lamp>("Things/post")->instanceId();
    const int firstPalette = load<Palette>("warm")->instanceId();
    const auto instance = instantiate(load<Lamp>("Things/post"));
    unload();
    EXPECT_TRUE(inner);

    // With the last reference gone the template is unloaded, and loading it again gives a new id.
    // The palette stays, because the instance still refers to it.
    inner = nullptr;
    unload();
    EXPECT_NE(load<Lamp>("Things/post")->instanceId(), firstTemplate);
    EXPECT_EQ(instance->palette->instanceId(), firstPalette);

    // The instance was the last to refer to the palette, so now that goes as well.
    destroy(instance->object());
    unload();
    EXPECT_NE(load<Palette>("warm")->instanceId(), firstPalette);
}

}  // namespace
}  // namespace engine
