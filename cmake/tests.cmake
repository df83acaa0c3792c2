enable_testing()
include(GoogleTest)

file(GLOB support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(test_support OBJECT cmake/precompiled.cpp ${support_sources})
target_precompile_headers(test_support PRIVATE cmake/precompiled.hpp <gmock/gmock.h> <gtest/gtest.h>)
target_include_directories(test_support PUBLIC tests)
target_compile_definitions(test_support PUBLIC
    QUILLON_SOURCE_CONTENT="${SOURCE_CONTENT_DIR}"
    QUILLON_BUILT_CONTENT="${BUILT_CONTENT_DIR}"
    QUILLON_BUILD_DIR="${PROJECT_BINARY_DIR}")
target_link_libraries(test_support PUBLIC GTest::gmock GTest::gtest_main ${HTTP_SERVER_LIBRARIES})

find_sources(game_support_sources tests/support/game)
add_library(game_test_support OBJECT cmake/precompiled.cpp ${game_support_sources})
target_link_libraries(game_test_support PUBLIC test_support)
target_precompile_headers(game_test_support REUSE_FROM test_support)

# The driver and its routes, which the benchmarks play too.
find_sources(driver_sources tests/playthroughs)
list(FILTER driver_sources EXCLUDE REGEX "_test\\.cpp$")
add_library(playthrough_driver OBJECT cmake/precompiled.cpp ${driver_sources})
target_link_libraries(playthrough_driver PUBLIC test_support)
target_precompile_headers(playthrough_driver REUSE_FROM test_support)

# One program for a folder of tests/, named after it: tests/engine/scene gives engine_scene_tests.
function(add_test_folder folder)
    find_sources(sources tests/${folder})
    list(REMOVE_ITEM sources ${driver_sources})
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" name ${folder}_tests)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_support ${ARGN})
    target_precompile_headers(${name} REUSE_FROM test_support)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES TIMEOUT 1200 LABELS ${folder})
endfunction()

foreach(folder math scene data runtime physics render animation ui gui input audio video net)
    add_test_folder(engine/${folder} engine)
endforeach()
add_test_folder(foundation game_test_support ${WHOLE_GAME})
add_test_folder(pipeline game_test_support pipeline ${WHOLE_GAME})
foreach(folder IN LISTS GAME_FOLDERS ITEMS app)
    if(NOT folder STREQUAL foundation)
        add_test_folder(${folder} game_test_support ${WHOLE_GAME})
    endif()
endforeach()
add_test_folder(playthroughs playthrough_driver game_test_support ${WHOLE_GAME})
add_dependencies(app_tests quillon quillon-content)

if(QUILLON_FUZZERS)
    find_sources(fuzz_sources tests/fuzz)
    add_executable(quillon-fuzz ${fuzz_sources})
    target_link_libraries(quillon-fuzz PRIVATE test_support game_test_support ${WHOLE_GAME})
    target_link_options(quillon-fuzz PRIVATE -fsanitize=fuzzer)
    target_precompile_headers(quillon-fuzz REUSE_FROM test_support)
endif()

add_test(NAME TheContentHasNoFaults COMMAND quillon-content check)

find_sources(benchmark_sources benchmarks)
add_executable(quillon-bench ${benchmark_sources})
target_link_libraries(quillon-bench PRIVATE
    playthrough_driver game_test_support test_support ${WHOLE_GAME} benchmark::benchmark)
target_precompile_headers(quillon-bench REUSE_FROM test_support)
