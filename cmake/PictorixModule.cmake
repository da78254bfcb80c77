# Declaring the suite's modules and tests.
#
#   pictorix_module(NAME KIND library|program FILE NAME.EXT VERSION major.minor
#       SOURCES ... RESOURCES ... PICTURES TYPE ID FILE ... ORDINALS file.def IMPORTS MODULE ...
#       DEFINITIONS NAME=VALUE ... [NO_MARKER] [LANGUAGE 0x0409] [TEST] [PLACE WINDOWS/SYSTEM])
#
# PLACE names the folder of drive C: where the suite expects an outside stand-in (TWAIN.DLL in WINDOWS,
# say): every start of the platform links the module's file there.
#
# A module is an ELF shared object named like its file (QIVMMS.DLL, TESSPLUS.EXE) in build/bin (TEST: in
# build/testbin, for modules that only tests load). Only the names in its ordinals file are dynamic symbols:
# modules are compiled with default visibility and linked with a version script that makes every other
# symbol local, together with -Bsymbolic, so two modules may define the same names and keep their own code
# and statics. The generated source holds the ordinals table, the version resource (in the section
# .pictorix_version, so that it can be read from the file without loading it), the embedded pictures and the
# descriptor through which the module announces itself to the kernel when it is loaded.
#
#   pictorix_test(NAME SOURCES ... LIBS ...)  (and pictorix_bench, below)
#
# A GoogleTest program linked with the platform and tests/support's main, which boots the platform in a
# private PICTORIX_HOME with the headless host; modules declared with TEST are found there by name. Each
# test case is one ctest test, so they run in parallel.

set(PICTORIX_MODGEN_TARGET pictorix_modgen)

function(pictorix_module name)
    cmake_parse_arguments(PARSE_ARGV 1 M "NO_MARKER;TEST" "KIND;FILE;VERSION;ORDINALS;LANGUAGE;PLACE"
        "SOURCES;RESOURCES;PICTURES;IMPORTS;DEFINITIONS")
    if(NOT M_KIND MATCHES "^(library|program)$")
        message(FATAL_ERROR "pictorix_module(${name}): KIND must be library or program")
    endif()
    if(NOT M_FILE)
        message(FATAL_ERROR "pictorix_module(${name}): FILE is missing")
    endif()
    if(NOT M_VERSION MATCHES "^[0-9]+\\.[0-9]+$")
        message(FATAL_ERROR "pictorix_module(${name}): VERSION must be major.minor")
    endif()
    if(NOT M_LANGUAGE)
        set(M_LANGUAGE 0x0409)
    endif()
    list(LENGTH M_PICTURES _count)
    math(EXPR _rest "${_count} % 3")
    if(NOT _rest EQUAL 0)
        message(FATAL_ERROR "pictorix_module(${name}): PICTURES takes TYPE ID FILE triples")
    endif()

    set(_gen_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.gen)
    set(_gen_cpp ${_gen_dir}/module.cpp)
    set(_gen_map ${_gen_dir}/exports.map)
    set(_args --name ${name} --file ${M_FILE} --kind ${M_KIND} --version ${M_VERSION} --language ${M_LANGUAGE}
        --out ${_gen_cpp} --map ${_gen_map})
    set(_depends ${PICTORIX_MODGEN_TARGET})
    if(M_ORDINALS)
        get_filename_component(_def ${M_ORDINALS} ABSOLUTE)
        list(APPEND _args --def ${_def})
        list(APPEND _depends ${_def})
    endif()
    if(M_NO_MARKER)
        list(APPEND _args --no-marker)
    endif()
    if(M_PLACE)
        list(APPEND _args --place ${M_PLACE})
    endif()
    foreach(_import IN LISTS M_IMPORTS)
        list(APPEND _args --import ${_import})
    endforeach()
    set(_i 0)
    while(_i LESS _count)
        math(EXPR _j "${_i} + 1")
        math(EXPR _k "${_i} + 2")
        list(GET M_PICTURES ${_i} _type)
        list(GET M_PICTURES ${_j} _id)
        list(GET M_PICTURES ${_k} _file)
        get_filename_component(_file ${_file} ABSOLUTE)
        list(APPEND _args --picture ${_type} ${_id} ${_file})
        list(APPEND _depends ${_file})
        math(EXPR _i "${_i} + 3")
    endwhile()

    add_custom_command(OUTPUT ${_gen_cpp} ${_gen_map}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_gen_dir}
        COMMAND $<TARGET_FILE:${PICTORIX_MODGEN_TARGET}> ${_args}
        DEPENDS ${_depends}
        COMMENT "Generating the module table of ${M_FILE}"
        VERBATIM)

    add_library(${name} SHARED ${M_SOURCES} ${M_RESOURCES} ${_gen_cpp})
    get_filename_component(_stem ${M_FILE} NAME_WE)
    get_filename_component(_ext ${M_FILE} EXT)
    if(M_TEST)
        set(_out ${PICTORIX_TEST_BIN_DIR})
    else()
        set(_out ${PICTORIX_BIN_DIR})
    endif()
    set_target_properties(${name} PROPERTIES
        PREFIX "" OUTPUT_NAME ${_stem} SUFFIX "${_ext}"
        LIBRARY_OUTPUT_DIRECTORY ${_out}
        NO_SONAME OFF
        CXX_VISIBILITY_PRESET default
        VISIBILITY_INLINES_HIDDEN ON
        BUILD_RPATH "$ORIGIN;${PICTORIX_BIN_DIR};${PICTORIX_TEST_BIN_DIR}"
        LINK_DEPENDS ${_gen_map}
        PICTORIX_MODULE_FILE ${M_FILE})
    # Modules link by their file name, so a program finds QIVMMS.DLL beside it wherever it is loaded from.
    target_link_options(${name} PRIVATE -Wl,-soname,${M_FILE} -Wl,--version-script=${_gen_map})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
    if(M_ORDINALS)
        # The table's #include lines name headers beside the ordinals file.
        get_filename_component(_def_dir ${_def} DIRECTORY)
        target_include_directories(${name} PRIVATE ${_def_dir})
    endif()
    target_compile_definitions(${name} PRIVATE ${M_DEFINITIONS} PICTORIX_MODULE_NAME="${name}")
    target_link_libraries(${name} PRIVATE pictorix_platform ${M_IMPORTS})
endfunction()

define_property(TARGET PROPERTY PICTORIX_MODULE_FILE BRIEF_DOCS "File name of a module" FULL_DOCS "File name")

function(pictorix_test name)
    cmake_parse_arguments(PARSE_ARGV 1 T "" "" "SOURCES;LIBS")
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests
        BUILD_RPATH "${PICTORIX_BIN_DIR};${PICTORIX_TEST_BIN_DIR}")
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(${name} PRIVATE pictorix_test_main pictorix_platform GTest::gtest GTest::gmock ${T_LIBS})
    target_compile_definitions(${name} PRIVATE PICTORIX_TEST_BIN_DIR="${PICTORIX_TEST_BIN_DIR}"
        PICTORIX_BIN_DIR="${PICTORIX_BIN_DIR}" PICTORIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(PICTORIX_SANITIZE)
        # The test macros take their operands by reference, and many operands are fields of the packed records
        # that reach files and devices; the suite's own code keeps the alignment check.
        target_compile_options(${name} PRIVATE -fno-sanitize=alignment)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
        PROPERTIES ENVIRONMENT "PICTORIX_SCREEN=;DISPLAY=;WAYLAND_DISPLAY=")
endfunction()

#   pictorix_bench(SOURCES ... LIBS ... INCLUDES ... DEFINITIONS ...)
#
# Adds benchmarks (Google Benchmark) to the one program build/bin/bench; each folder may call it. The
# program links the platform and whatever LIBS name; the sources bring their own main once.
function(pictorix_bench)
    cmake_parse_arguments(PARSE_ARGV 0 B "" "" "SOURCES;LIBS;INCLUDES;DEFINITIONS")
    if(NOT TARGET bench)
        find_package(benchmark REQUIRED)
        add_executable(bench)
        set_target_properties(bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PICTORIX_BIN_DIR} BUILD_RPATH "$ORIGIN")
        target_include_directories(bench PRIVATE ${PROJECT_SOURCE_DIR}/include)
        target_link_libraries(bench PRIVATE pictorix_platform benchmark::benchmark)
    endif()
    target_sources(bench PRIVATE ${B_SOURCES})
    target_include_directories(bench PRIVATE ${B_INCLUDES})
    target_compile_definitions(bench PRIVATE ${B_DEFINITIONS})
    target_link_libraries(bench PRIVATE ${B_LIBS})
endfunction()
