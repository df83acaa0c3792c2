#pragma once

// The game's files: where they are, how they are read and written, what is kept aside of a
// damaged one, and which links and second names lead to another file that the game keeps.
#include "engine/runtime/files/another_file.hpp"
#include "engine/runtime/files/data_folder_lock.hpp"
#include "engine/runtime/files/folders.hpp"
#include "engine/runtime/files/kept_aside.hpp"
#include "engine/runtime/files/links.hpp"
#include "engine/runtime/files/reading.hpp"
#include "engine/runtime/files/second_names.hpp"
#include "engine/runtime/files/writing.hpp"
