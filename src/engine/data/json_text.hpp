#pragma once

#include <string_view>

namespace engine {

/// Throws, naming the fault, for text that the JSON parser would read as other than it is: a zero
/// byte, which it takes for the end of the text, so that what came before reads as all of it, and
/// a key repeated in one object, of which it keeps only the last value. Any other fault is the
/// parser's to name.
void refuseMisreadJson(std::string_view text);

}  // namespace engine
