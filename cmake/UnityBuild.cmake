# Unity batches without name clashes.
#
# A unity batch is one translation unit, so two files of a batch may not both define the same name at file scope (in
# an anonymous namespace, static, or const): many forms keep a helper of the same name for themselves. Rather than
# renaming them, such files go into different batches. qc_unity_batches() hands the C++ sources of every target
# defined so far to cmake/unity_batches.py, which lays out each target's batches so that no two files of one clash
# (first fit, at most CMAKE_UNITY_BUILD_BATCH_SIZE files a batch) and writes the batch files; the target then compiles
# those in place of the sources they hold. The files listed in QC_UNITY_SKIP (relative to the checkout) stay out of
# the batches: a clash the script does not see shows as a "redefinition" error in a unity_N.cpp, and the later of the
# two files goes into that list.
#
# The batch files are written here rather than by CMake: CMake's batch files include each source by its absolute path,
# so a clone of the same sources in another folder compiled different text and found nothing in the compiler cache.
# These include each source relative to the batch file, which for a build folder inside the checkout (`make`'s build/,
# CI's) is the same text in every clone; a batch file is rewritten only when its list changes.
# Without Python 3 the build compiles file by file.
set(QC_UNITY_SKIP
)

function(qc_unity_batches)
    if(NOT CMAKE_UNITY_BUILD)
        return()
    endif()
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    find_package(Python3 COMPONENTS Interpreter)
    if(NOT Python3_Interpreter_FOUND)
        message(STATUS "No Python 3: unity batches off")
        set_target_properties(${targets} PROPERTIES UNITY_BUILD OFF)
        return()
    endif()
    list(TRANSFORM QC_UNITY_SKIP PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE listed)
    # One line per target: its name, then its C++ sources that may share a batch, in the order CMake lists them.
    set(manifest "")
    foreach(target IN LISTS targets)
        get_target_property(unity ${target} UNITY_BUILD)
        get_target_property(sources ${target} SOURCES)
        if(NOT unity OR NOT sources)
            continue()
        endif()
        set(line "")
        set(kept "")
        foreach(src IN LISTS sources)
            cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE path)
            get_source_file_property(apart ${path} SKIP_UNITY_BUILD_INCLUSION)
            if(path MATCHES "\\.cpp$" AND NOT path IN_LIST listed AND NOT apart)
                string(APPEND line ";${path}")
            else()
                list(APPEND kept ${src})
            endif()
        endforeach()
        set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
        set_property(TARGET ${target} PROPERTY QC_KEPT_SOURCES "${kept}")
        if(line)
            string(APPEND manifest "${target}${line}\n")
        endif()
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/unity-sources.txt "${manifest}")
    file(GLOB_RECURSE headers ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/test/*.h)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_batches.py
                            ${CMAKE_UNITY_BUILD_BATCH_SIZE} ${CMAKE_BINARY_DIR}/unity-sources.txt
                            ${CMAKE_BINARY_DIR}/unity ${headers}
                    OUTPUT_VARIABLE layout RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cmake/unity_batches.py failed")
    endif()
    string(REPLACE "\n" ";" lines "${layout}")
    set(count 0)
    foreach(line IN LISTS lines)
        if(NOT line)
            continue()
        endif()
        string(REPLACE "|" ";" parts "${line}")
        list(POP_FRONT parts target)
        list(LENGTH parts n)
        math(EXPR count "${count} + ${n}")
        get_target_property(kept ${target} QC_KEPT_SOURCES)
        if(kept)
            list(PREPEND parts ${kept})
        endif()
        set_target_properties(${target} PROPERTIES SOURCES "${parts}")
    endforeach()
    message(STATUS "Unity batches: ${count} compiles of the batched sources")
endfunction()
