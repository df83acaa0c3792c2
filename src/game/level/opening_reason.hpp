#pragma once

namespace quillon {

/// Why a level is being opened. Also known as `KXMap::OpeningReason`.
enum class OpeningReason : int {
    LevelSelect,
    RestartFromDeath,
    RestartFromPauseMenu,
    PlayBack,
    NextLevel,
    EnteringSubLevel,  ///< Also retrying a sublevel, and coming back from one.
    ExitingSubLevel,
    OpenFromEditor,  ///< The level was part of the scene.
    LifeLost,
    GoToCheckpointFromEditor,  ///< Resuming the mid-level save.
};

}  // namespace quillon
