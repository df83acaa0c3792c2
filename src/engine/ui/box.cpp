#include "engine/ui/ui.hpp"
