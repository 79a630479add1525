# Helpers shared by every folder.

# panelconfig_library(<folder> [DEPENDS <targets...>])
# One static library per folder, named pc_<folder>, holding every .cpp/.h/.ui/.qrc in the folder
# (not its sub-folders). A folder without sources yet gets an empty interface target so that
# others can already link it.
function(panelconfig_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    set(target pc_${folder})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(has_cpp FALSE)
    foreach(s ${sources})
        if(s MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    endif()
endfunction()

# panelconfig_test(<name> SOURCES <files...> LIBS <targets...> [LABEL unit|gui|link|slow] [TIMEOUT s])
# A QtTest executable run by CTest under the offscreen platform.
function(panelconfig_test name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} pc_testcommon Qt5::Test)
    target_compile_definitions(${name} PRIVATE
        PANELCONFIG_BUILD_DIR="${PROJECT_BINARY_DIR}"
        PANELCONFIG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        LABELS ${ARG_LABEL}
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# panelconfig_folder_tests(<folder> LIBS <targets...> [LABEL l] [TIMEOUT s])
# Every tst_*.cpp of the calling folder becomes one test executable. Any other .cpp/.h in the
# folder (fixtures, fakes) goes into one support library that every test of the folder links.
# A test whose name ends in _slow gets the label "slow".
function(panelconfig_folder_tests folder)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(GLOB support CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER support EXCLUDE REGEX "/tst_[^/]*$")
    set(libs ${ARG_LIBS})
    set(has_cpp FALSE)
    foreach(s ${support})
        if(s MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        add_library(pc_tests_${folder}_support STATIC ${support})
        target_link_libraries(pc_tests_${folder}_support PUBLIC ${ARG_LIBS} pc_testcommon Qt5::Test)
        list(APPEND libs pc_tests_${folder}_support)
    endif()
    foreach(t ${tests})
        get_filename_component(n ${t} NAME_WE)
        set(label ${ARG_LABEL})
        if(n MATCHES "_slow$")
            set(label slow)
        endif()
        panelconfig_test(${folder}_${n} SOURCES ${t} LIBS ${libs} LABEL ${label} TIMEOUT ${ARG_TIMEOUT})
    endforeach()
endfunction()
