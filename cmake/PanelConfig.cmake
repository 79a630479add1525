# Helpers shared by every folder.

# panelconfig_precompiled_headers([TARGET <name>] [OPTIONS <options...>])
# With clang and PANELCONFIG_PCH, the Qt and standard headers nearly every file includes are
# compiled once, in the target pc_pch, and every library, test, support library and fuzz target
# made by the helpers below reuses that one precompiled header (panelconfig_use_pch). Clang
# accepts the header in a target with further definitions (QT_TESTLIB_LIB, the test paths) as
# long as none differs; QtTest itself stays out, since what it declares depends on the Qt
# modules a target links. Every target here has the same flags otherwise (-fPIC as Qt asks, the
# sanitizers of the tree). Targets built with further options (the fuzz targets' coverage) need
# a header of their own: TARGET names it, OPTIONS are those options.
function(panelconfig_precompiled_headers)
    cmake_parse_arguments(ARG "" "TARGET" "OPTIONS" ${ARGN})
    if(NOT PANELCONFIG_PCH OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    set(pch pc_pch)
    if(ARG_TARGET)
        set(pch ${ARG_TARGET})
    endif()
    set(source ${CMAKE_BINARY_DIR}/${pch}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// The translation unit of a shared precompiled header.\n")
    endif()
    add_library(${pch} STATIC ${source})
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_compile_options(${pch} PRIVATE ${ARG_OPTIONS})
    # The Qt modules' header folders and options, but not their QT_<module>_LIB definitions:
    # those would travel in the precompiled header into every target, and QtTest picks its
    # application class by them.
    foreach(module Core Gui Widgets Sql)
        target_include_directories(${pch} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt5::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_compile_options(${pch} PRIVATE $<TARGET_PROPERTY:Qt5::Core,INTERFACE_COMPILE_OPTIONS>)
    set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(${pch} PRIVATE
        <QtCore/QtCore>
        <QtGui/QImage> <QtGui/QPainter> <QtGui/QPixmap> <QtGui/QColor> <QtGui/QFont>
        <QtGui/QStandardItemModel>
        <QtWidgets/QWidget> <QtWidgets/QApplication> <QtWidgets/QAbstractItemView>
        <QtWidgets/QTableView> <QtWidgets/QListView> <QtWidgets/QScrollArea>
        <QtWidgets/QScrollBar> <QtWidgets/QPushButton> <QtWidgets/QLineEdit>
        <QtWidgets/QTabWidget> <QtWidgets/QUndoStack> <QtWidgets/QUndoView> <QtWidgets/QLabel>
        <QtWidgets/QComboBox> <QtWidgets/QCheckBox> <QtWidgets/QSpinBox> <QtWidgets/QLayout>
        <QtWidgets/QBoxLayout> <QtWidgets/QGridLayout> <QtWidgets/QHeaderView>
        <QtWidgets/QMainWindow> <QtWidgets/QDialog> <QtWidgets/QMenu>
        <QtSql/QSqlDatabase> <QtSql/QSqlQuery> <QtSql/QSqlError>
        <algorithm> <array> <atomic> <cstdint> <cstdio> <cstring> <functional> <memory>
        <optional> <utility> <vector>)
endfunction()

# panelconfig_use_pch(<target> [<header target>]): the shared precompiled header (pc_pch unless
# named), when there is one.
function(panelconfig_use_pch target)
    set(pch pc_pch)
    if(ARGC GREATER 1)
        set(pch ${ARGV1})
    endif()
    if(TARGET ${pch})
        target_precompile_headers(${target} REUSE_FROM ${pch})
    endif()
endfunction()

# panelconfig_library(<folder> [DEPENDS <targets...>] [TARGET <name>] [ONLY <regex>]
#                     [EXCLUDE <regex>])
# One static library per folder, named pc_<folder>, holding every .cpp/.h/.ui/.qrc in the folder
# (not its sub-folders). A folder without sources yet gets an empty interface target so that
# others can already link it. A folder whose files need different dependencies can make a second
# library: TARGET names it, ONLY keeps the files whose path matches, EXCLUDE drops them.
function(panelconfig_library folder)
    cmake_parse_arguments(ARG "" "TARGET;ONLY;EXCLUDE" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    set(target pc_${folder})
    if(ARG_TARGET)
        set(target ${ARG_TARGET})
    endif()
    if(ARG_ONLY)
        list(FILTER sources INCLUDE REGEX "${ARG_ONLY}")
    endif()
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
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
        panelconfig_use_pch(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    endif()
endfunction()

# panelconfig_known_cost(<test>)
# A fresh build has no record of how long each test took, and CTest then starts the tests without
# a cost in the order they were declared: a long test of a late folder was left running alone at
# the end, a minute of the tests' nine on two cores. Each test here, about half a minute or more,
# gets roughly the seconds it takes on two cores under the sanitizers as its cost, so that of any
# two CTest starts the longer first. The longest of all (the walkthrough bench, the longest window
# runs) are given larger costs by their folders, to start before these.
set(PANELCONFIG_KNOWN_COSTS
    projectfile_tst_fileopenxml:80 projectfile_tst_timesofdaysweep:65 app_tst_editinprogress:60
    app_tst_engineerinput:55 link_tst_roundtrip:50 app_tst_zonegrouppages:50 app_tst_palette:45
    projectfile_tst_filesavexml:40 link_tst_replysweep:40
    app_tst_newconfiguration:35 app_tst_newpanel:30 commands_tst_devicecommands:30
    link_tst_workercommunication:30 bench_transfer_short:25 app_tst_propertypanels:25
    fuzz_projectfile:22 fuzz_linkreceiver:22 fuzz_replies:22)

function(panelconfig_known_cost test)
    foreach(entry ${PANELCONFIG_KNOWN_COSTS})
        string(REPLACE ":" ";" fields ${entry})
        list(GET fields 0 name)
        if(name STREQUAL test)
            list(GET fields 1 seconds)
            set_tests_properties(${test} PROPERTIES COST ${seconds})
        endif()
    endforeach()
endfunction()

# panelconfig_test(<name> SOURCES <files...> LIBS <targets...> [LABEL unit|gui|link|slow] [TIMEOUT s])
# A QtTest executable run by CTest under the offscreen platform. With PANELCONFIG_TEST_PARTS_<name>
# set (a list of "part:function,function"), it runs as one test per part instead.
function(panelconfig_test name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    panelconfig_use_pch(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} pc_testcommon Qt5::Test)
    target_compile_definitions(${name} PRIVATE
        PANELCONFIG_BUILD_DIR="${PROJECT_BINARY_DIR}"
        PANELCONFIG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # The slow tests drive the real program on a real X display (real windows, so real drags
    # work): each runs inside its own xvfb-run. Without xvfb-run it runs offscreen and skips.
    find_program(PANELCONFIG_XVFB_RUN xvfb-run)
    set(parts "")
    if(ARG_LABEL STREQUAL "slow" AND PANELCONFIG_XVFB_RUN)
        add_test(NAME ${name}
            COMMAND ${PANELCONFIG_XVFB_RUN} -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${name}>
                -maxwarnings 0)
        set(platform xcb)
        # The window draws without OpenGL: no GLX driver is loaded (Mesa's software driver,
        # unloaded at exit, leaves an allocation the leak checker cannot name).
        set(environment QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none)
    elseif(DEFINED PANELCONFIG_TEST_PARTS_${name})
        # A long program run as several tests, each with some of its test functions, so that
        # CTest runs them side by side: "part:function,function" each, the test named
        # <name>_<part>. The folder sets their bounds and costs by those names.
        set(parts "")
        foreach(part ${PANELCONFIG_TEST_PARTS_${name}})
            string(REPLACE ":" ";" fields "${part}")
            list(GET fields 0 part_name)
            list(GET fields 1 functions)
            string(REPLACE "," ";" functions "${functions}")
            add_test(NAME ${name}_${part_name} COMMAND ${name} ${functions})
            list(APPEND parts ${name}_${part_name})
        endforeach()
        set(platform offscreen)
        set(environment QT_QPA_PLATFORM=offscreen)
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(platform offscreen)
        set(environment QT_QPA_PLATFORM=offscreen)
    endif()
    if(NOT parts)
        set(parts ${name})
    endif()
    foreach(test ${parts})
        set_tests_properties(${test} PROPERTIES
            LABELS ${ARG_LABEL}
            TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "${environment}")
        panelconfig_known_cost(${test})
        # QtTest stops a test function after five minutes of its own, whatever bound CTest gives
        # the whole program; once the folder has set its bounds, the per-function limit follows
        # them.
        cmake_language(EVAL CODE
            "cmake_language(DEFER CALL panelconfig_function_limit_follows_bound [[${test}]])")
    endforeach()
    # libxkbcommon-x11 copies the X server's key names with strndup from replies that hold them
    # without a terminating zero, which the strict string checks report against the library.
    if(platform STREQUAL "xcb" AND NOT CMAKE_VERSION VERSION_LESS 3.22)
        set_property(TEST ${name} APPEND PROPERTY
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")
    endif()
endfunction()

# panelconfig_function_limit_follows_bound(<test>): QtTest's limit per test function
# (QTEST_FUNCTION_TIMEOUT, in ms) set to the test's CTest bound, so that the bound a test is
# given is the one that holds. Called when the test's folder has been read.
function(panelconfig_function_limit_follows_bound name)
    get_test_property(${name} TIMEOUT bound)
    if(NOT bound)
        return()
    endif()
    math(EXPR limit "${bound} * 1000")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${limit}")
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
        panelconfig_use_pch(pc_tests_${folder}_support)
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

# panelconfig_forbid_dependency(<target> <forbidden>)
# Fails the configuration when target reaches forbidden through its link libraries, however
# indirectly. Called once every target exists.
function(panelconfig_forbid_dependency target forbidden)
    set(queue ${target})
    set(seen "")
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current STREQUAL forbidden)
            message(FATAL_ERROR "${target} depends on ${forbidden}")
        endif()
        get_target_property(libs ${current} INTERFACE_LINK_LIBRARIES)
        get_target_property(type ${current} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own ${current} LINK_LIBRARIES)
            if(own)
                list(APPEND libs ${own})
            endif()
        endif()
        foreach(lib ${libs})
            if(lib AND NOT lib MATCHES "^\\$<")
                list(APPEND queue ${lib})
            endif()
        endforeach()
    endwhile()
endfunction()
