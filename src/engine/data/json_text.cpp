/*
 * Runs the JSON library's event parser over a text only to check it, building no document. Zero
 * bytes are looked for first; then `RepeatedKeys` follows the parse with a stack holding one set
 * of keys for each object still open, and a repeat leaves as an exception.
 */
#include "engine/data/json_text.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/log.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

/// Follows the parse, and throws at a key that its object already holds.
class RepeatedKeys {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }

    bool start_object(std::size_t) {
        objects_.emplace_back();
        return true;
    }

    bool key(Json::string_t& key) {
        // Only the innermost open object counts. In {"a":{"a":1},"a":2} the inner "a" goes into a
        // set of its own, which is gone by the time the last "a" meets the first and throws.
        if (!objects_.back().insert(key).second) {
            throw std::runtime_error(
                fmt::format("the key \"{}\" is repeated in one object", log::carried(key)));
        }
        return true;
    }

    bool end_object() {
        objects_.pop_back();
        return true;
    }

    /// The parser names the fault itself when the text is read.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    std::vector<std::set<std::string>> objects_;
};

}  // namespace

void refuseMisreadJson(std::string_view text) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        throw std::runtime_error(fmt::format(
            "byte {} of {} is a zero byte, which JSON does not hold", zero, text.size()));
    }
    RepeatedKeys keys;
    // The result is dropped, so text that is malformed but repeats no key returns normally.
    Json::sax_parse(text, &keys);
}

}  // namespace engine
