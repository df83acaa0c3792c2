find_sources(pipeline_sources src/pipeline)
list(FILTER pipeline_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(pipeline OBJECT cmake/precompiled.cpp ${pipeline_sources})
target_precompile_headers(pipeline REUSE_FROM precompiled)
target_link_libraries(pipeline INTERFACE ${PIPELINE_LIBRARIES})

add_executable(quillon-content src/pipeline/main.cpp)
target_link_libraries(quillon-content PRIVATE pipeline ${WHOLE_GAME})
target_compile_definitions(quillon-content PRIVATE
    QUILLON_SOURCE_CONTENT="${SOURCE_CONTENT_DIR}"
    QUILLON_BUILT_CONTENT="${BUILT_CONTENT_DIR}")

# Always runs: the tool itself knows what is out of date.
add_custom_target(content ALL COMMAND quillon-content build COMMENT "Building the content")
