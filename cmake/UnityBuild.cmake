# Unity batches without name clashes.
#
# A unity batch is one translation unit, so two files of a batch may not both define the same name at file scope (in
# an anonymous namespace, static, or const): many forms keep a helper of the same name for themselves. Rather than
# renaming them, each such file is compiled on its own. qc_unity_skip_clashing() asks cmake/unity_skip.py which files
# would clash with an earlier file of their batch, for every target defined so far, and takes those out of the
# batches; the files listed in QC_UNITY_SKIP (relative to the checkout) are taken out as well: a clash the script does
# not see shows as a "redefinition" error in a unity_N_cxx.cxx, and the later of the two files goes into that list.
# Without Python 3 the build compiles file by file.
set(QC_UNITY_SKIP
)

function(qc_unity_skip_clashing)
    if(NOT CMAKE_UNITY_BUILD)
        return()
    endif()
    find_package(Python3 COMPONENTS Interpreter)
    if(NOT Python3_Interpreter_FOUND)
        message(STATUS "No Python 3: unity batches off")
        get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
        set_target_properties(${targets} PROPERTIES UNITY_BUILD OFF)
        return()
    endif()
    foreach(f IN LISTS QC_UNITY_SKIP)
        set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    list(TRANSFORM QC_UNITY_SKIP PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE listed)
    # One line per target: its C++ sources in the order CMake batches them.
    set(manifest "")
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(unity ${target} UNITY_BUILD)
        get_target_property(sources ${target} SOURCES)
        if(NOT unity OR NOT sources)
            continue()
        endif()
        set(line "")
        foreach(src IN LISTS sources)
            cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
            get_source_file_property(apart ${src} SKIP_UNITY_BUILD_INCLUSION)
            if(src MATCHES "\\.cpp$" AND NOT src IN_LIST listed AND NOT apart)
                string(APPEND line "${src};")
            endif()
        endforeach()
        string(APPEND manifest "${line}\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/unity-sources.txt "${manifest}")
    file(GLOB_RECURSE headers ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/test/*.h)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_skip.py ${CMAKE_UNITY_BUILD_BATCH_SIZE}
                            ${CMAKE_BINARY_DIR}/unity-sources.txt ${headers}
                    OUTPUT_VARIABLE clashing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cmake/unity_skip.py failed")
    endif()
    string(REPLACE "\n" ";" clashing "${clashing}")
    list(LENGTH clashing count)
    message(STATUS "Unity batches: ${count} sources compiled on their own")
    set_source_files_properties(${clashing} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
