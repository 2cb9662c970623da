# nlohmann-json, for beltrix-calc's JSON answers and the replay tool.
if(TARGET nlohmann_json::nlohmann_json)
    return()
endif()
if(CMAKE_CROSSCOMPILING)
    # nlohmann-json is headers only, so the build machine's copy serves any target. Only its own
    # folder goes on the include path, never the build machine's /usr/include.
    find_path(BELTRIX_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(COPY ${BELTRIX_NLOHMANN_JSON_INCLUDE}/nlohmann
         DESTINATION ${PROJECT_BINARY_DIR}/nlohmann-json/include)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    target_include_directories(nlohmann_json::nlohmann_json SYSTEM
                               INTERFACE ${PROJECT_BINARY_DIR}/nlohmann-json/include)
else()
    find_package(nlohmann_json 3 REQUIRED)
endif()
