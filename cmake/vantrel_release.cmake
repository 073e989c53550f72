# The release's version is written once, in project(); its date once, in the top entry of
# debian/changelog, which a packager writes for every release. vantrel_read_release() reads that
# entry, stops the configuration when its version is not the project's, and sets
#   VANTREL_FILE_VERSION  the version as the program file's version record writes it: the major
#                         number, the minor with two digits and the fourth with four ("1.00.0008");
#   VANTREL_RELEASE_DATE  the release's date, YYYY-MM-DD.

function(vantrel_zero_padded number width out)
    string(LENGTH "${number}" length)
    if(length LESS width)
        math(EXPR zeros "${width} - ${length}")
        string(REPEAT "0" ${zeros} padding)
        set(number "${padding}${number}")
    endif()
    set(${out} "${number}" PARENT_SCOPE)
endfunction()

function(vantrel_read_release)
    if(NOT PROJECT_VERSION_PATCH EQUAL 0)
        message(FATAL_ERROR "The version record's form MAJOR.MINOR.BUILD has no place for the "
                            "third number of ${PROJECT_VERSION}: keep it 0")
    endif()
    vantrel_zero_padded(${PROJECT_VERSION_MINOR} 2 minor)
    vantrel_zero_padded(${PROJECT_VERSION_TWEAK} 4 build)
    set(VANTREL_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${minor}.${build}" PARENT_SCOPE)

    set(changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                                   "${changelog}")
    # The entry's first line names the package and its version; its trailer line ends with the
    # date.
    file(STRINGS "${changelog}" heading LIMIT_COUNT 1 REGEX "^[a-z0-9.+-]+ \\(")
    file(STRINGS "${changelog}" trailer LIMIT_COUNT 1 REGEX "^ -- ")
    string(REGEX MATCH "\\(([^)]+)\\)" _ "${heading}")
    if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "debian/changelog's top entry is version '${CMAKE_MATCH_1}', the "
                            "project ${PROJECT_VERSION}: give the release an entry of its own")
    endif()
    if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
        message(FATAL_ERROR "debian/changelog: no date in the trailer line '${trailer}'")
    endif()
    set(year "${CMAKE_MATCH_3}")
    vantrel_zero_padded(${CMAKE_MATCH_1} 2 day)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${CMAKE_MATCH_2}" month)
    if(month EQUAL -1)
        message(FATAL_ERROR "debian/changelog: '${CMAKE_MATCH_2}' is not a month")
    endif()
    math(EXPR month "${month} + 1")
    vantrel_zero_padded(${month} 2 month)
    set(VANTREL_RELEASE_DATE "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()
