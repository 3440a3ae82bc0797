# cmake -P script; see CMakeLists.txt beside it for the arguments.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}")
    endif()
endfunction()

# What the README shows is what gets built: its C++ block must be main.cpp.
file(READ ${README} readme)
file(READ ${EXAMPLE_DIR}/main.cpp example)
string(FIND "${readme}" "${example}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show ${EXAMPLE_DIR}/main.cpp as it is")
endif()

file(READ ${EXAMPLE_DIR}/expected-output.txt expected)
string(REGEX REPLACE "\n$" "" shown "    ${expected}")
string(REPLACE "\n" "\n    " shown "${shown}")
string(FIND "${readme}" "${shown}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show the example's output (expected-output.txt) as it is")
endif()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component dev)

run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
set(programs ${WORK_DIR}/build/example)

if(PKG_CONFIG)
    set(ENV{PKG_CONFIG_PATH} "")
    set(ENV{PKG_CONFIG_LIBDIR} "")
    file(GLOB pc_file ${prefix}/*/pkgconfig/tessiora.pc ${prefix}/*/*/pkgconfig/tessiora.pc)
    get_filename_component(pc_dir "${pc_file}" DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
    execute_process(COMMAND ${PKG_CONFIG} --cflags --libs tessiora
                    OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config does not know tessiora in ${pc_dir}")
    endif()
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    separate_arguments(extra UNIX_COMMAND "${FLAGS}")
    run(${CXX} -std=c++20 ${extra} ${EXAMPLE_DIR}/main.cpp ${pc_flags} -o ${WORK_DIR}/example-pc)
    list(APPEND programs ${WORK_DIR}/example-pc)
endif()

foreach(program ${programs})
    execute_process(COMMAND ${program} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0 OR NOT out STREQUAL expected)
        message(FATAL_ERROR "${program} exited ${result}\n${err}\nwrote:\n${out}\nexpected:\n${expected}")
    endif()
    message(STATUS "${program}: as expected")
endforeach()
